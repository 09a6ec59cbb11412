#pragma once
// An SQLite VFS over the system's one whose writes can be made to fail as on a full disk.
#include <cstdint>

namespace storetest {

class FaultyVfs {
public:
    // Registers the VFS on first use and returns its name (for StoreSettings::m_vfsName).
    static const char* Name();
    // From now on, writes succeed until this many bytes were written, then fail with
    // SQLITE_FULL, and so does growing a shared-memory index past them. Negative: writes
    // never fail.
    static void FailWritesAfter(std::int64_t bytes);
    // Number of writes refused so far.
    static int RefusedWrites();
};

} // namespace storetest
