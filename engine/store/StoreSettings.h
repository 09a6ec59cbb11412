#pragma once
// How a key/value store is opened and how often it writes itself back.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct StoreSettings {
    // The save database. Missing folders are created. Ignored by CreateInMemory.
    std::filesystem::path m_path;

    // Real seconds between write-backs of changes nobody saved explicitly. A value of zero or
    // less turns the write-back off (changes then reach the disk on Save, pause and quit only).
    float m_writeBackSeconds = 5.0f;

    // false: the database syncs only at WAL checkpoints. A commit then survives the process
    // being killed at any moment, but the last few commits may be lost on a power cut (the file
    // stays consistent either way). true: every commit is synced to the device before Save
    // returns, which costs a device flush per save. The game saves often (every ore change of a
    // chunk), so the default favours short saves.
    bool m_syncEveryCommit = false;

    // Where the single problem report goes (damaged save moved aside, nothing can be written).
    // Empty: standard error.
    std::function<void(std::string_view message)> m_report;

    // Name of a registered SQLite VFS to open the file with; empty is the system default.
    // Lets tests put a failing disk under the store.
    std::string m_vfsName;
};

} // namespace engine
