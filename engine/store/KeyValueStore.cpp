/*
 * Serves reads and writes from an in-memory map and passes changed entries to a StoreBackend in
 * batches. Open picks the backend and fills the map; from then on a setter finds or creates a
 * node, compares values, and lists the node in _pending if it changed. Save and WriteBlobs turn
 * that list into _writes, commit it, and end in CommitSucceeded, which empties the list, or
 * CommitFailed, which keeps it for the next attempt. The pending list holds pointers to map nodes,
 * so an entry must not be erased while it is listed.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/core/BitCast.h"
#include "engine/store/internal/DurableSync.h"
#include "engine/store/internal/MemoryBackend.h"
#include "engine/store/internal/SaveFileNames.h"
#include "engine/store/internal/SqliteBackend.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fmt/format.h>
#include <iterator>

namespace engine {

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const StoreSettings& settings) {
    using Failure = SqliteBackend::Failure;
    const std::string file = settings.m_path.string();
    StoreNotice notice;
    std::string message; // everything that went wrong is said in one report
    std::unique_ptr<StoreBackend> backend;
    std::vector<StoredValue> values;

    // Side files this start made when the save cannot be used are taken away again, so the
    // folder is left as the player had it: a log or journal when it is empty, the
    // shared-memory index always (no connection is left open, and SQLite rebuilds it).
    constexpr const char* SIDE_SUFFIXES[] = {"-wal", "-shm", "-journal"};
    // Recorded before the first open, since afterwards a side file made by this start could not be
    // told from one the player already had.
    bool sideFileWasThere[std::size(SIDE_SUFFIXES)] = {};
    for (std::size_t i = 0; i < std::size(SIDE_SUFFIXES); ++i) {
        std::error_code ec;
        sideFileWasThere[i] =
            std::filesystem::exists(SideFile(settings.m_path, SIDE_SUFFIXES[i]), ec);
    }
    const auto removeEmptySideFiles = [&] {
        for (std::size_t i = 0; i < std::size(SIDE_SUFFIXES); ++i) {
            const std::filesystem::path side = SideFile(settings.m_path, SIDE_SUFFIXES[i]);
            std::error_code ec;
            // Position 1 is "-shm" in SIDE_SUFFIXES, so reordering that array means changing this
            // test too.
            const bool index = i == 1;
            if (!sideFileWasThere[i] && std::filesystem::is_regular_file(side, ec) &&
                (index || (std::filesystem::file_size(side, ec) == 0 && !ec))) {
                std::filesystem::remove(side, ec);
            }
        }
    };

    SqliteBackend::OpenResult opened = SqliteBackend::Open(settings);
    if (opened.m_failure == Failure::DAMAGED) {
        std::filesystem::path movedTo;
        std::string moveError;
        if (MoveSaveAside(settings.m_path, movedTo, moveError)) {
            notice.m_recoveredFromDamage = true;
            notice.m_movedTo = movedTo;
            message = fmt::format("the save file {} cannot be used ({}); it was moved to {} and "
                                  "a fresh save was started",
                                  file, opened.m_error, movedTo.string());
            // Replaces the first result, so the shared code below sees only how the second open
            // went. If that failed too, backend is still null there and a memory backend is made.
            opened = SqliteBackend::Open(settings);
            if (opened.m_failure != Failure::NONE) {
                message += fmt::format(", but the fresh save cannot be written either ({}), so "
                                       "this run keeps its progress in memory only",
                                       opened.m_error);
            }
        } else {
            message = fmt::format("the save file {} cannot be used ({}) and could not be moved "
                                  "aside ({}); it was left as it is and this run keeps its "
                                  "progress in memory only",
                                  file, opened.m_error, moveError);
            notice.m_movedTo = movedTo; // set when the main file moved but a side file did not
        }
    } else if (opened.m_failure == Failure::UNAVAILABLE) {
        // Runs before the snapshot read and again after it, so side files that appear during the
        // read are removed as well.
        removeEmptySideFiles();
        auto memory = std::make_unique<MemoryBackend>();
        std::string snapshotError;
        std::error_code ec;
        const bool exists = std::filesystem::is_regular_file(settings.m_path, ec);
        const bool loaded = exists && SqliteBackend::ReadSnapshot(settings, *memory, snapshotError);
        removeEmptySideFiles();
        // A missing file is no read failure: there was nothing to load, so the run starts empty
        // with the plain "cannot write" message.
        if (loaded || !exists) {
            message = fmt::format("cannot write the save file {} ({}); this run keeps its "
                                  "progress in memory only{}",
                                  file, opened.m_error,
                                  loaded ? ", starting from what the save holds" : "");
        } else {
            // Not damage: the file may hold the player's progress, so it is never replaced.
            message = fmt::format("the save file {} cannot be read ({}); this run starts over "
                                  "and keeps its progress in memory only, and the file is left "
                                  "as it is",
                                  file, snapshotError.empty() ? opened.m_error : snapshotError);
        }
        // Copies the snapshot out of the memory backend, so the map is filled by the same loop as
        // for an opened save.
        std::string loadError;
        (void)memory->LoadValues(values, loadError); // a memory backend cannot fail
        backend = std::move(memory);
    }

    if (opened.m_failure == Failure::NONE) {
        values = std::move(opened.m_values);
        backend = std::move(opened.m_backend);
    } else if (backend == nullptr) {
        backend = std::make_unique<MemoryBackend>();
    }
    // Must be asked here, because the next statement moves the backend into the store.
    notice.m_memoryOnly = !backend->IsPersistent();

    std::unique_ptr<KeyValueStore> store(new KeyValueStore(settings, std::move(backend), notice));
    store->_values.reserve(values.size());
    for (auto& [key, value] : values) {
        // Loaded entries start as not pending, so a store that was only opened has nothing to
        // commit.
        store->_values.insert_or_assign(std::move(key), Entry{std::move(value), false});
    }
    // Reported only now because Report keeps the text in the store's own notice and uses the
    // store's settings.
    if (!message.empty()) {
        store->Report(std::move(message));
    }
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::CreateInMemory(const StoreSettings& settings) {
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(settings, std::make_unique<MemoryBackend>(), StoreNotice{}));
}

KeyValueStore::KeyValueStore(const StoreSettings& settings, std::unique_ptr<StoreBackend> backend,
                             StoreNotice notice)
    : _settings(settings), _backend(std::move(backend)), _notice(std::move(notice)) {}

// This is the last attempt to commit. A failure here can still call the report function from the
// settings, so whatever that function uses must outlive the store.
KeyValueStore::~KeyValueStore() {
    if (!_pending.empty()) {
        (void)Save();
    }
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

// std::get_if gives null for another kind, and nothing is converted: with 3.0f stored, GetInt(key,
// 7) returns 7.
std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto it = _values.find(key);
    const auto* value =
        it != _values.end() ? std::get_if<std::int32_t>(&it->second.m_value) : nullptr;
    return value != nullptr ? *value : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const auto it = _values.find(key);
    const auto* value = it != _values.end() ? std::get_if<float>(&it->second.m_value) : nullptr;
    return value != nullptr ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = _values.find(key);
    const auto* value =
        it != _values.end() ? std::get_if<std::string>(&it->second.m_value) : nullptr;
    return value != nullptr ? *value : std::string(fallback);
}

KeyValueStore::ValueKind KeyValueStore::KindOf(std::string_view key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return ValueKind::NONE;
    }
    // Follows the order of the alternatives in Value: index 0 is the int, 1 the float, 2 the
    // string. Both lists must change together.
    constexpr ValueKind BY_INDEX[] = {ValueKind::INT, ValueKind::FLOAT, ValueKind::TEXT};
    return BY_INDEX[it->second.m_value.index()];
}

// Looks the key up by view and builds a std::string only for a missing key. The caller needs
// created because a new node's int 0 looks just like a stored 0.
KeyValueStore::Map::value_type& KeyValueStore::Node(std::string_view key, bool& created) {
    auto it = _values.find(key);
    created = it == _values.end();
    if (created) {
        it = _values.emplace(std::string(key), Entry{}).first;
    }
    return *it;
}

// The flag keeps a node in _pending at most once. Setting one key to 1, 2 and 3 between saves
// gives a PendingCount of 1, and the commit writes 3 because the value is read only then.
void KeyValueStore::MarkPending(Map::value_type& node) {
    if (!node.second.m_pending) {
        node.second.m_pending = true;
        _pending.push_back(&node);
    }
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    bool created = false;
    auto& node = Node(key, created);
    const auto* current = std::get_if<std::int32_t>(&node.second.m_value);
    // Without the created test, SetInt(key, 0) on a missing key would match the new node's int 0
    // and return, and the key would never reach the save.
    if (!created && current != nullptr && *current == value) {
        return;
    }
    node.second.m_value = value;
    MarkPending(node);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    bool created = false;
    auto& node = Node(key, created);
    // Bitwise, so -0 replaces 0 and a NaN is not written again and again.
    const auto* current = std::get_if<float>(&node.second.m_value);
    if (!created && current != nullptr &&
        engine::BitCast<std::uint32_t>(*current) == engine::BitCast<std::uint32_t>(value)) {
        return;
    }
    node.second.m_value = value;
    MarkPending(node);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    bool created = false;
    auto& node = Node(key, created);
    if (auto* current = std::get_if<std::string>(&node.second.m_value)) {
        if (*current == value) {
            return;
        }
        current->assign(value); // reuses the string's buffer
    } else {
        // Also the path for a new key, whose node holds an int, so even an empty string is stored
        // and marked pending.
        node.second.m_value.emplace<std::string>(value);
    }
    MarkPending(node);
}

// Copies no keys or values: _writes views the key and points at the value inside the map nodes. It
// is therefore rebuilt for each commit and cleared after it, whichever way it ends.
void KeyValueStore::CollectPending() {
    _writes.clear();
    _writes.reserve(_pending.size());
    for (const Map::value_type* node : _pending) {
        _writes.emplace_back(node->first, &node->second.m_value);
    }
}

void KeyValueStore::CommitSucceeded() {
    if (_backend->IsPersistent()) {
        // Overwrites the earlier ticket, so IsDurable waits for the copy requested by the newest
        // commit.
        _syncTicket = internal::RequestDurableSync();
    }
    // The flags must be cleared along with the list. A node left flagged would be skipped by
    // MarkPending, and its later changes would never be committed.
    for (Map::value_type* node : _pending) {
        node->second.m_pending = false;
    }
    _pending.clear();
    _writes.clear();
    // Acts only on the first success after a failure. Otherwise m_memoryOnly is left alone, so a
    // store that Open put on a memory backend keeps it set.
    if (_failing) {
        _failing = false;
        _notice.m_memoryOnly = false;
        Report(fmt::format("the save file {} can be written again; progress is being saved",
                           _settings.m_path.string()));
    }
}

// Leaves _pending and its flags untouched, which is what makes the next commit carry the same keys
// again.
void KeyValueStore::CommitFailed(const std::string& error) {
    _writes.clear();
    if (_failing) {
        return; // said once already; retried quietly at each write-back
    }
    _failing = true;
    _notice.m_memoryOnly = true;
    Report(fmt::format("cannot write the save file {} ({}); progress stays in memory and saving "
                       "is tried again every {} s",
                       _settings.m_path.string(), error, _settings.m_writeBackSeconds));
}

bool KeyValueStore::Save() {
    // Reset before the commit, so a failed save also waits a full interval before Tick tries
    // again.
    _sinceWriteBack = 0.0f;
    if (_pending.empty()) {
        return true;
    }
    CollectPending();
    std::string error;
    if (!_backend->Commit(_writes, {}, {}, error)) {
        CommitFailed(error);
        return false;
    }
    CommitSucceeded();
    return true;
}

void KeyValueStore::Tick(float realSeconds) {
    // Written as a negated comparison so that NaN is turned away too; once added to the sum, it
    // would make the test below false until the next save.
    if (_settings.m_writeBackSeconds <= 0.0f || !(realSeconds > 0.0f)) {
        return;
    }
    // With an interval of 5 s, ticks of 2, 2 and 2 reach 6 and save; the count then restarts from
    // 0, not from the 1 s left over.
    _sinceWriteBack += realSeconds;
    if (_sinceWriteBack >= _settings.m_writeBackSeconds) {
        (void)Save(); // restarts the interval whether or not anything was pending
    }
}

void KeyValueStore::OnApplicationPause(bool paused) {
    if (paused) {
        (void)Save();
    }
}

void KeyValueStore::OnApplicationQuit() {
    (void)Save();
}

// Unlike Save, it commits even when no value is pending, since the records themselves still have
// to be written.
bool KeyValueStore::WriteBlobs(std::string_view ns, std::span<const BlobView> records) {
    CollectPending();
    std::string error;
    if (!_backend->Commit(_writes, ns, records, error)) {
        CommitFailed(error);
        return false;
    }
    CommitSucceeded();
    // Moved only on success, so after a failure the write-back comes when it was already due.
    _sinceWriteBack = 0.0f;
    return true;
}

bool KeyValueStore::ReadBlobs(std::string_view ns, const BlobVisitor& visit) {
    std::string error;
    if (!_backend->ReadBlobs(ns, visit, error)) {
        // Each failed read is reported; the _failing flag silences repeated commit failures only.
        Report(fmt::format("cannot read the records \"{}\" of the save file {}: {}", ns,
                           _settings.m_path.string(), error));
        return false;
    }
    return true;
}

bool KeyValueStore::IsPersistent() const {
    return _backend->IsPersistent();
}

bool KeyValueStore::IsDurable() const {
    // The ticket is 0 until a persistent commit sets it, and 0 counts as done.
    return _pending.empty() && internal::DurableSyncDone(_syncTicket);
}

void KeyValueStore::Report(std::string message) {
    // Stored first because the report function gets a view of this string, which the next report
    // overwrites; a receiver that keeps the text must copy it.
    _notice.m_message = std::move(message);
    if (_settings.m_report) {
        _settings.m_report(_notice.m_message);
    } else {
        std::fprintf(stderr, "orevein: %s\n", _notice.m_message.c_str());
    }
}

void KeyValueStore::VisitValues(
    const std::function<void(std::string_view, const Value&)>& visit) const {
    std::vector<const Map::value_type*> nodes;
    nodes.reserve(_values.size());
    for (const Map::value_type& node : _values) {
        nodes.push_back(&node);
    }
    // Sorts pointers, so no value is copied. Keys compare byte by byte, which puts "a10" before
    // "a2".
    std::sort(nodes.begin(), nodes.end(), [](const Map::value_type* a, const Map::value_type* b) {
        return a->first < b->first;
    });
    for (const Map::value_type* node : nodes) {
        visit(node->first, node->second.m_value);
    }
}

} // namespace engine
