// Replaces the global allocation functions to count allocations. Kept in a file of its own:
// when the replacement is visible where a container frees memory, GCC's mismatched-new-delete
// check misreads the free() below.
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <execinfo.h>
#include <new>
#include <pthread.h>

#if defined(__SANITIZE_ADDRESS__)
#define OREVEIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OREVEIN_ASAN 1
#endif
#endif

namespace {

constexpr int KEPT_STACKS = 6;
constexpr int STACK_DEPTH = 28;

struct Stack {
    void* frames[STACK_DEPTH];
    int depth;
};

std::atomic<bool> g_counting{false};
pthread_t g_thread{};
std::atomic<long> g_count{0};
Stack g_stacks[KEPT_STACKS];
int g_kept = 0;
// Taking a stack may itself allocate (the unwinder is loaded on first use): not counted.
thread_local bool t_inside = false;

void Note() {
    if (!g_counting.load(std::memory_order_relaxed) || t_inside ||
        !pthread_equal(pthread_self(), g_thread)) {
        return;
    }
    const long n = g_count.fetch_add(1, std::memory_order_relaxed);
    if (n < KEPT_STACKS) {
        t_inside = true;
        g_stacks[n].depth = backtrace(g_stacks[n].frames, STACK_DEPTH);
        g_kept = static_cast<int>(n + 1);
        t_inside = false;
    }
}

#if defined(OREVEIN_ASAN)
void* RawAlloc(std::size_t size) {
    return std::malloc(size);
}
void RawFree(void* p) {
    std::free(p);
}
#else
} // namespace
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t size) {
    Note();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Note();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    Note();
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
}
namespace {
void* RawAlloc(std::size_t size) {
    return __libc_malloc(size);
}
void RawFree(void* p) {
    __libc_free(p);
}
#endif

void* Allocate(std::size_t size) {
    Note();
    if (void* p = RawAlloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Note();
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((size == 0 ? 1 : size) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

// "function at file:line" from the debugging information (addr2line), for functions of the
// program and of libraries alike, local ones included; the raw address when that fails.
std::string Describe(void* address) {
    Dl_info info{};
    char raw[64];
    std::snprintf(raw, sizeof raw, "%p", address);
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return raw;
    }
    // A return address points after its call: look up the call itself.
    const auto offset = reinterpret_cast<std::uintptr_t>(address) -
                        reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    char command[1200];
    std::snprintf(command, sizeof command, "addr2line -i -f -C -e '%s' 0x%zx 2>/dev/null",
                  info.dli_fname, static_cast<std::size_t>(offset));
    std::string answer;
    if (FILE* pipe = popen(command, "r")) {
        char line[1024];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            answer += line;
        }
        pclose(pipe);
    }
    if (answer.empty() || answer.compare(0, 2, "??") == 0) {
        return std::string(raw) + " in " + info.dli_fname;
    }
    // With inlining, one function and place per line pair, innermost first.
    std::string described;
    std::size_t at = 0;
    while (at < answer.size()) {
        const std::size_t nameEnd = answer.find('\n', at);
        const std::size_t placeEnd = answer.find('\n', nameEnd + 1);
        if (nameEnd == std::string::npos || placeEnd == std::string::npos) {
            break;
        }
        if (!described.empty()) {
            described += "\n    inlined in ";
        }
        described += answer.substr(at, nameEnd - at) + "  " +
                     answer.substr(nameEnd + 1, placeEnd - nameEnd - 1);
        at = placeEnd + 1;
    }
    return described;
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    RawFree(p);
}
void operator delete[](void* p) noexcept {
    RawFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    RawFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    RawFree(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    RawFree(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    RawFree(p);
}
// Aligned blocks come from aligned_alloc, which free() takes back.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace testsupport {

bool AllocationCounter::Supported() {
    return true;
}

bool AllocationCounter::CountsCAllocations() {
#if defined(OREVEIN_ASAN)
    return false;
#else
    return true;
#endif
}

void AllocationCounter::Start() {
    g_counting.store(false);
    g_thread = pthread_self();
    g_count.store(0);
    g_kept = 0;
    g_counting.store(true);
}

long AllocationCounter::Stop() {
    g_counting.store(false);
    return g_count.load();
}

long AllocationCounter::Count() {
    return g_count.load();
}

std::string AllocationCounter::Where() {
    std::string out;
    for (int i = 0; i < g_kept; ++i) {
        out += "allocation " + std::to_string(i + 1) + ":\n";
        const Stack& s = g_stacks[i];
        for (int f = 1; f < s.depth; ++f) {
            out += "  " + Describe(s.frames[f]) + "\n";
        }
    }
    return out;
}

} // namespace testsupport
