#include "engine/store/internal/MemoryBackend.h"

namespace engine {

bool MemoryBackend::LoadValues(std::vector<StoredValue>& out, std::string& /*error*/) {
    for (const auto& [key, value] : _values) {
        out.emplace_back(key, value);
    }
    return true;
}

bool MemoryBackend::Commit(std::span<const ValueWrite> values, std::string_view ns,
                           std::span<const BlobView> blobs, std::string& /*error*/) {
    for (const auto& [key, value] : values) {
        // A key already filed keeps its node and its text's buffer: a write-back of values
        // that changed allocates nothing.
        if (auto it = _values.find(key); it != _values.end()) {
            it->second = *value;
        } else {
            PutValue(std::string(key), *value);
        }
    }
    for (const BlobView& blob : blobs) {
        PutBlob(ns, blob.m_key, blob.m_data);
    }
    return true;
}

// std::string compares bytes as unsigned, so records are visited in the same order as the SQLite
// query gives for its blob keys.
bool MemoryBackend::ReadBlobs(std::string_view ns, const KeyValueStore::BlobVisitor& visit,
                              std::string& /*error*/) {
    // Keys are ordered by (namespace, key), so one namespace is one contiguous run.
    for (auto it = _blobs.lower_bound({std::string(ns), std::string()});
         it != _blobs.end() && it->first.first == ns; ++it) {
        // The view points into the map, so visit must not replace the record it is looking at.
        visit(BlobView{it->first.second, it->second});
    }
    return true;
}

void MemoryBackend::PutValue(std::string key, KeyValueStore::Value value) {
    _values.insert_or_assign(std::move(key), std::move(value));
}

void MemoryBackend::PutBlob(std::string_view ns, std::string_view key,
                            std::span<const std::uint8_t> data) {
    _blobs.insert_or_assign({std::string(ns), std::string(key)},
                            std::vector<std::uint8_t>(data.begin(), data.end()));
}

} // namespace engine
