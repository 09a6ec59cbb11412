#pragma once
// Where the terrain persists its changed chunks: a set of (key, bytes) records. The save
// database implements it over its blob table; MemoryChunkStore serves tests. The terrain
// owns the record format (compressed, with a header) and the keys; a store only keeps bytes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::terrain {

struct ChunkRecord {
    std::string m_key;
    std::vector<std::uint8_t> m_bytes;
};

struct ChunkRecordView {
    std::string_view m_key;
    std::span<const std::uint8_t> m_bytes;
};

struct StoreStatus {
    bool m_ok = true;
    std::string m_error; // what went wrong when !m_ok
    explicit operator bool() const { return m_ok; }
};

class TerrainChunkStore {
public:
    virtual ~TerrainChunkStore() = default;
    // Inserts or replaces all records in one transaction: either every record is written or,
    // on failure, none is.
    [[nodiscard]] virtual StoreStatus WriteRecords(std::span<const ChunkRecordView> records) = 0;
    // Appends every stored record to `out`.
    [[nodiscard]] virtual StoreStatus ReadAll(std::vector<ChunkRecord>& out) = 0;
};

} // namespace engine::terrain
