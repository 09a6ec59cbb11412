/*
 * Keeps records in a sorted map, so writing a key again replaces its bytes and reading returns
 * records in key order.
 */
#include "engine/terrain/MemoryChunkStore.h"

namespace engine::terrain {

StoreStatus MemoryChunkStore::WriteRecords(std::span<const ChunkRecordView> records) {
    if (!_failNext.empty()) {
        StoreStatus failed{false, std::move(_failNext)};
        // A moved-from string has no guaranteed content, so it is cleared to limit the failure to
        // one write.
        _failNext.clear();
        return failed;
    }
    for (const ChunkRecordView& record : records) {
        _records[std::string(record.m_key)].assign(record.m_bytes.begin(), record.m_bytes.end());
    }
    ++_writes;
    return {};
}

StoreStatus MemoryChunkStore::ReadAll(std::vector<ChunkRecord>& out) {
    for (const auto& [key, bytes] : _records) {
        out.push_back(ChunkRecord{key, bytes});
    }
    return {};
}

std::size_t MemoryChunkStore::TotalBytes() const {
    std::size_t total = 0;
    for (const auto& [key, bytes] : _records) {
        total += key.size() + bytes.size();
    }
    return total;
}

} // namespace engine::terrain
