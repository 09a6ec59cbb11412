#pragma once
// The terrain's changed chunks in the game's save database, beside the key/value pairs: one
// blob record per chunk in the "terrain" namespace. A write also commits the values pending
// in the store, so the dug ground and the ore states that describe it land together.
#include "engine/store/KeyValueStore.h"
#include "engine/terrain/TerrainChunkStore.h"

namespace engine::terrain {

class SaveChunkStore final : public TerrainChunkStore {
public:
    static constexpr std::string_view NAMESPACE = "terrain";

    explicit SaveChunkStore(KeyValueStore& store) : _store(store) {}

    [[nodiscard]] StoreStatus WriteRecords(std::span<const ChunkRecordView> records) override;
    [[nodiscard]] StoreStatus ReadAll(std::vector<ChunkRecord>& out) override;

private:
    KeyValueStore& _store;
    std::vector<BlobView> _views; // reused between writes
};

} // namespace engine::terrain
