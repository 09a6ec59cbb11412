#pragma once
// Counts the heap allocations one thread makes between Start and Stop, for tests of code that
// promises to allocate nothing per frame. Linking test_support_alloc replaces the global
// operator new (every form) and, where the sanitizer does not own them, malloc, calloc and
// realloc as well, so allocations made inside C libraries (Bullet's arrays, SQLite) count too.
// Only the thread that called Start is counted: the worker threads may allocate freely.
//
//   testsupport::AllocationCounter::Start();
//   ... frames ...
//   const long n = testsupport::AllocationCounter::Stop();
//   EXPECT_EQ(n, 0) << testsupport::AllocationCounter::Where();
#include <initializer_list>
#include <string>

namespace testsupport {

class AllocationCounter {
public:
    // False under AddressSanitizer, which owns malloc: only operator new is counted there
    // (the sanitizer's own operator new gives way to this one, so the counts still hold).
    [[nodiscard]] static bool CountsCAllocations();

    // Allocations with a library whose file name contains one of `libraryNameParts` on their
    // call stack are not counted from now on (the GL driver's, say: Mesa's software renderer
    // allocates in its draw calls, which is not the caller's to change). Only libraries
    // already loaded are seen; an empty list counts everything again.
    static void IgnoreInside(std::initializer_list<std::string> libraryNameParts);
    // The allocations left out since Start because of IgnoreInside.
    [[nodiscard]] static long Ignored();

    // Starts counting the calling thread's allocations from zero.
    static void Start();
    // Stops counting; returns the allocations made since Start.
    static long Stop();
    // The allocations so far while counting (also between Start and Stop).
    [[nodiscard]] static long Count();

    // The call stacks of the first few allocations counted since Start, symbolised, for a
    // failure message ("" when there were none).
    [[nodiscard]] static std::string Where();
};

} // namespace testsupport
