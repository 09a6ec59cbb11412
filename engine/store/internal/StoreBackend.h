#pragma once
// Where a KeyValueStore commits to: an SQLite file or memory.
#include "engine/store/BlobView.h"
#include "engine/store/KeyValueStore.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A pending write: the key and the value in the store's map (valid for the Commit call).
using ValueWrite = std::pair<std::string_view, const KeyValueStore::Value*>;
using StoredValue = std::pair<std::string, KeyValueStore::Value>;

class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    [[nodiscard]] virtual bool IsPersistent() const = 0;
    // Appends every committed value to out.
    [[nodiscard]] virtual bool LoadValues(std::vector<StoredValue>& out, std::string& error) = 0;
    // One transaction: all of values and blobs (into namespace ns) land, or none.
    [[nodiscard]] virtual bool Commit(std::span<const ValueWrite> values, std::string_view ns,
                                      std::span<const BlobView> blobs, std::string& error) = 0;
    // Visits the namespace's records in key order.
    [[nodiscard]] virtual bool
    ReadBlobs(std::string_view ns, const KeyValueStore::BlobVisitor& visit, std::string& error) = 0;
};

} // namespace engine
