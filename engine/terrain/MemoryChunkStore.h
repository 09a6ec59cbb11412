#pragma once
// A chunk store in memory, for tests and benchmarks. It can be told to fail the next write,
// and its records can be read and overwritten directly to simulate damaged saves.

#include "engine/terrain/TerrainChunkStore.h"

#include <map>

namespace engine::terrain {

class MemoryChunkStore final : public TerrainChunkStore {
public:
    [[nodiscard]] StoreStatus WriteRecords(std::span<const ChunkRecordView> records) override;
    [[nodiscard]] StoreStatus ReadAll(std::vector<ChunkRecord>& out) override;

    void FailNextWrite(std::string reason) { _failNext = std::move(reason); }
    [[nodiscard]] std::map<std::string, std::vector<std::uint8_t>, std::less<>>& records() {
        return _records;
    }
    [[nodiscard]] std::size_t TotalBytes() const;
    [[nodiscard]] int writeCount() const { return _writes; }

private:
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> _records;
    std::string _failNext;
    int _writes = 0;
};

} // namespace engine::terrain
