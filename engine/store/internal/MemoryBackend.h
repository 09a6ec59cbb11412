#pragma once
// A backend that commits into maps: the store of tests, and the fallback when the save
// cannot be written.
#include "engine/store/internal/StoreBackend.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class MemoryBackend final : public StoreBackend {
public:
    [[nodiscard]] bool IsPersistent() const override { return false; }
    [[nodiscard]] bool LoadValues(std::vector<StoredValue>& out, std::string& error) override;
    [[nodiscard]] bool Commit(std::span<const ValueWrite> values, std::string_view ns,
                              std::span<const BlobView> blobs, std::string& error) override;
    [[nodiscard]] bool ReadBlobs(std::string_view ns, const KeyValueStore::BlobVisitor& visit,
                                 std::string& error) override;

    // Seeding from a save that can be read but not written.
    void PutValue(std::string key, KeyValueStore::Value value);
    void PutBlob(std::string_view ns, std::string_view key, std::span<const std::uint8_t> data);

private:
    std::map<std::string, KeyValueStore::Value, std::less<>> _values;
    std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> _blobs;
};

} // namespace engine
