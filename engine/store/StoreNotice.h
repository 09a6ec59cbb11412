#pragma once
// What went wrong with the save, for the game to show. Stays default-constructed when
// the save opened and writes normally.
#include <filesystem>
#include <string>

namespace engine {

struct StoreNotice {
    // The save file could not be used (not a database, corrupt, another layout) and was moved
    // to m_movedTo with its side files; the store started fresh.
    bool m_recoveredFromDamage = false;
    std::filesystem::path m_movedTo;

    // Writes do not reach the disk at the moment (folder or file not writable, disk full).
    // Values stay readable and writable in memory for this run. When the problem shows up at
    // save time the store keeps retrying at each write-back and clears this once one lands.
    bool m_memoryOnly = false;

    // The last message reported, in plain words; empty when nothing was reported.
    std::string m_message;
};

} // namespace engine
