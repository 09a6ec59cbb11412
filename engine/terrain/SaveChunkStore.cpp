/*
 * Passes chunk records to the key/value store as borrowed blob views and copies them into owned
 * records when reading back.
 */
#include "engine/terrain/SaveChunkStore.h"

namespace engine::terrain {

StoreStatus SaveChunkStore::WriteRecords(std::span<const ChunkRecordView> records) {
    // These views point into the caller's records, so they mean nothing once those are gone.
    _views.clear();
    _views.reserve(records.size());
    for (const ChunkRecordView& r : records) {
        _views.push_back(BlobView{r.m_key, r.m_bytes});
    }
    if (!_store.WriteBlobs(NAMESPACE, _views)) {
        const std::string& why = _store.Notice().m_message;
        return {false, why.empty() ? "the save database could not be written" : why};
    }
    return {};
}

StoreStatus SaveChunkStore::ReadAll(std::vector<ChunkRecord>& out) {
    // Appends without clearing out, so records visited before a failure stay in it.
    const bool ok = _store.ReadBlobs(NAMESPACE, [&out](const BlobView& blob) {
        out.push_back(
            ChunkRecord{std::string(blob.m_key), {blob.m_data.begin(), blob.m_data.end()}});
    });
    if (!ok) {
        return {false, "the terrain records of the save database could not be read"};
    }
    return {};
}

} // namespace engine::terrain
