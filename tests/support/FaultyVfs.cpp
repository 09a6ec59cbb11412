/*
 * Wraps SQLite's default VFS so that a test can make the disk look full at a chosen byte. Open
 * puts a small header before the real file and hands SQLite the method table below, whose entries
 * pass calls on to that file; Write and ShmMap check a byte budget first. The budget and the
 * refusal count are shared by every file opened through the VFS, so a database and its journal
 * draw on the same allowance.
 */
#include "support/FaultyVfs.h"

#include <cstring>
#include <sqlite3.h>

namespace storetest {
namespace {

std::int64_t g_budget = -1; // bytes still allowed; negative: no limit
int g_refused = 0;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs{};

// Our file header, followed in the same allocation by the real VFS's file.
struct FaultyFile {
    // Has to stay the first member: SQLite passes a sqlite3_file pointer, and Real and Open cast
    // it straight to FaultyFile.
    sqlite3_file m_base;
    sqlite3_file* m_real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->m_real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (g_budget >= 0) {
        // A write that does not fit is refused whole, and the budget drops to 0 so that smaller
        // ones after it fail too. From 100, a write of 60 leaves 40; one of 50 is refused, and
        // then so is one of 10.
        if (amount > g_budget) {
            g_budget = 0;
            ++g_refused;
            return SQLITE_FULL;
        }
        g_budget -= amount;
    }
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // Growing the shared-memory index takes disk space too: on a full disk a first
    // connection cannot make it.
    if (extend != 0 && g_budget >= 0 && size > g_budget) {
        ++g_refused;
        return SQLITE_FULL;
    }
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

const sqlite3_io_methods g_methods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* /*vfs*/, sqlite3_filename name, sqlite3_file* file, int flags,
         int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    faulty->m_real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    faulty->m_base.pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, faulty->m_real, flags, outFlags);
    // SQLite calls xClose even after a failed open if pMethods is set, so the header follows the
    // real file: Close is reached only when there is a real file to pass it to.
    if (faulty->m_real->pMethods != nullptr) {
        faulty->m_base.pMethods = &g_methods;
    }
    return rc;
}

} // namespace

const char* FaultyVfs::Name() {
    if (g_real == nullptr) {
        g_real = sqlite3_vfs_find(nullptr);
        g_vfs = *g_real;
        g_vfs.iVersion = g_real->iVersion;
        // SQLite allocates szOsFile bytes per file, which must hold the header and, right behind
        // it, the real VFS's own file.
        g_vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_real->szOsFile;
        g_vfs.pNext = nullptr;
        g_vfs.zName = "orevein-faulty";
        g_vfs.xOpen = Open;
        // The 0 leaves the default VFS as it was; only connections that ask for this name are
        // affected.
        sqlite3_vfs_register(&g_vfs, 0);
    }
    return g_vfs.zName;
}

void FaultyVfs::FailWritesAfter(std::int64_t bytes) {
    g_budget = bytes;
}

// Includes refused shared-memory growth. FailWritesAfter does not reset the count, so a test with
// several phases compares it with an earlier reading.
int FaultyVfs::RefusedWrites() {
    return g_refused;
}

} // namespace storetest
