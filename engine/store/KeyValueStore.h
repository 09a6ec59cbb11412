#pragma once
// The persistent key/value store: string keys to a 32-bit int, a 32-bit float or a string.
//
// Every value lives in memory; a write is visible to the next read at once. Save() commits the
// keys changed since the last commit to the backend in one transaction. Besides explicit saves
// the store writes itself back every StoreSettings::m_writeBackSeconds of real time (driven by
// Tick) and when the application pauses or quits. The same file also holds a table of binary
// records by namespace and key (the terrain's changed chunks).
//
// Opening never fails: a damaged save is moved aside and replaced by a fresh one, and a save
// that cannot be written leaves the store running on memory; Notice() says what happened.
// Main thread only.
#include "engine/store/BlobView.h"
#include "engine/store/StoreNotice.h"
#include "engine/store/StoreSettings.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class StoreBackend;

class KeyValueStore {
public:
    using BlobVisitor = std::function<void(const BlobView& record)>;

    // The SQLite save at settings.m_path (created when missing).
    [[nodiscard]] static std::unique_ptr<KeyValueStore> Open(const StoreSettings& settings);
    // A store that keeps everything in memory: for tests and for runs without a save.
    [[nodiscard]] static std::unique_ptr<KeyValueStore>
    CreateInMemory(const StoreSettings& settings = {});

    ~KeyValueStore(); // saves what is still pending
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A key holding another kind of value reads as the fallback, as a missing key does.
    [[nodiscard]] bool HasKey(std::string_view key) const;
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // What the key holds, so a reader can tell a missing key from one of another kind.
    enum class ValueKind { NONE, INT, FLOAT, TEXT };
    [[nodiscard]] ValueKind KindOf(std::string_view key) const;

    // Writing a value equal to the stored one (same kind, same value) changes nothing.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Commits every key changed since the last commit, in one transaction. True when nothing
    // is left uncommitted; false when the write failed (the changes stay pending and are
    // retried by the next save or write-back).
    bool Save();
    // Number of keys changed since the last commit.
    [[nodiscard]] std::size_t PendingCount() const { return _pending.size(); }
    // Nothing pending, and the last commit has reached lasting storage: on the desktop when
    // the commit returns, in the browser once the page's copy to IndexedDB has finished.
    [[nodiscard]] bool IsDurable() const;

    // Called by the frame loop every frame with the real (unscaled) seconds since the last
    // call; saves once m_writeBackSeconds have passed since the last commit or attempt.
    void Tick(float realSeconds);
    void OnApplicationPause(bool paused); // saves when the application goes to the background
    void OnApplicationQuit();             // saves

    // Writes the records into the namespace (replacing records with the same key) together with
    // the pending key/value changes, all in one transaction, so the save never holds records
    // newer than the values that describe them. False when the write failed (nothing of it
    // was written; pending values stay pending).
    [[nodiscard]] bool WriteBlobs(std::string_view ns, std::span<const BlobView> records);
    // Calls visit for every record of the namespace in key order; the views last for the call
    // only, and visit must not write to the store. False when the table could not be read.
    [[nodiscard]] bool ReadBlobs(std::string_view ns, const BlobVisitor& visit);

    using Value = std::variant<std::int32_t, float, std::string>;
    // Calls visit for every key with its value, in key order (the map itself has none), for
    // hashing or dumping what the game holds. Allocates; not for per-frame paths.
    void VisitValues(const std::function<void(std::string_view, const Value&)>& visit) const;

    [[nodiscard]] const StoreNotice& Notice() const { return _notice; }
    // True when commits go to a file (false for memory stores and the memory fallback).
    [[nodiscard]] bool IsPersistent() const;
    [[nodiscard]] const std::filesystem::path& Path() const { return _settings.m_path; }

private:
    struct Entry {
        Value m_value;
        bool m_pending = false;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    KeyValueStore(const StoreSettings& settings, std::unique_ptr<StoreBackend> backend,
                  StoreNotice notice);
    // The key's node, created (holding int 0) when missing.
    Map::value_type& Node(std::string_view key, bool& created);
    void MarkPending(Map::value_type& node);
    void Report(std::string message);
    // Builds the list of pending writes into _writes.
    void CollectPending();
    void CommitSucceeded();
    void CommitFailed(const std::string& error);

    StoreSettings _settings;
    std::unique_ptr<StoreBackend> _backend;
    StoreNotice _notice;
    Map _values;
    std::vector<Map::value_type*> _pending; // node pointers stay valid across rehashing
    std::vector<std::pair<std::string_view, const Value*>> _writes; // reused commit buffer
    float _sinceWriteBack = 0.0f;                                   // real seconds
    bool _failing = false;                                          // the last commit failed
    std::uint64_t _syncTicket = 0; // the lasting-storage copy the last commit waits for
};

} // namespace engine
