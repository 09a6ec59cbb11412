#pragma once
// The save database: one SQLite file in WAL mode holding the table of values (kv) and the
// table of binary records (blobs). One transaction per commit.
#include "engine/store/StoreSettings.h"
#include "engine/store/internal/StoreBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class MemoryBackend;

class SqliteBackend final : public StoreBackend {
public:
    enum class Failure : std::uint8_t {
        NONE,
        DAMAGED,     // not a database, corrupt, or another layout: the file cannot be used
        UNAVAILABLE, // cannot be opened or written here (permissions, missing folder, disk full)
    };
    struct OpenResult {
        std::unique_ptr<SqliteBackend> m_backend; // set when m_failure is NONE
        Failure m_failure = Failure::NONE;
        std::string m_error;               // why, in plain words
        std::vector<StoredValue> m_values; // everything the save held
    };

    [[nodiscard]] static OpenResult Open(const StoreSettings& settings);
    // Copies the values and records of a save that can be read but not written into memory.
    [[nodiscard]] static bool ReadSnapshot(const StoreSettings& settings, MemoryBackend& into,
                                           std::string& error);

    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    [[nodiscard]] bool IsPersistent() const override { return true; }
    [[nodiscard]] bool LoadValues(std::vector<StoredValue>& out, std::string& error) override;
    [[nodiscard]] bool Commit(std::span<const ValueWrite> values, std::string_view ns,
                              std::span<const BlobView> blobs, std::string& error) override;
    [[nodiscard]] bool ReadBlobs(std::string_view ns, const KeyValueStore::BlobVisitor& visit,
                                 std::string& error) override;

private:
    explicit SqliteBackend(sqlite3* db) : _db(db) {}
    // Reads the file's id, version and tables; empty is set for a file that holds nothing yet.
    [[nodiscard]] int CheckLayout(bool& empty, Failure& failure, std::string& error);
    [[nodiscard]] int CreateLayout(std::string& error);
    [[nodiscard]] int PrepareStatements();
    [[nodiscard]] bool CopyInto(MemoryBackend& into, std::string& error);
    [[nodiscard]] int LoadValuesRc(std::vector<StoredValue>& out);
    [[nodiscard]] int WriteValue(std::string_view key, const KeyValueStore::Value& value);
    [[nodiscard]] int WriteBlob(std::string_view ns, const BlobView& blob);
    [[nodiscard]] std::string ErrorText(int rc) const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _selectValues = nullptr;
    sqlite3_stmt* _upsertValue = nullptr;
    sqlite3_stmt* _selectBlobs = nullptr;
    sqlite3_stmt* _selectAllBlobs = nullptr;
    sqlite3_stmt* _upsertBlob = nullptr;
};

} // namespace engine
