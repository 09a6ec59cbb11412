// Replaces the global allocation functions to count allocations. Kept in a file of its own:
// when the replacement is visible where a container frees memory, GCC's mismatched-new-delete
// check misreads the free() below.
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <new>
#include <pthread.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define OREVEIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a preprocessor without __has_feature could not parse it in the same
// condition as the defined() check.
#define OREVEIN_ASAN 1
#endif
#endif

namespace {

constexpr int KEPT_STACKS = 4;
constexpr int STACK_DEPTH = 28;

struct Stack {
    void* frames[STACK_DEPTH];
    int depth;
};

std::atomic<bool> g_counting{false};
// The one thread whose allocations count. Start writes it while counting is off.
pthread_t g_thread{};
std::atomic<long> g_count{0};
// Fixed storage, because growing a container while noting an allocation would allocate again.
Stack g_stacks[KEPT_STACKS];
int g_kept = 0;
std::atomic<long> g_ignoredCount{0};
// Taking a stack may itself allocate (the unwinder is loaded on first use): not counted.
thread_local bool t_inside = false;

// The code of the libraries whose allocations are not counted, fixed before counting starts.
struct CodeRange {
    std::uintptr_t begin;
    std::uintptr_t end;
};
constexpr int MAX_RANGES = 128;
CodeRange g_ranges[MAX_RANGES];
int g_rangeCount = 0;

// True if any frame of the stack lies in an ignored library, so an allocation made by other code
// on that library's behalf is ignored as well.
bool InIgnoredCode(void* const* frames, int depth) {
    for (int f = 0; f < depth; ++f) {
        const auto pc = reinterpret_cast<std::uintptr_t>(frames[f]);
        for (int r = 0; r < g_rangeCount; ++r) {
            if (pc >= g_ranges[r].begin && pc < g_ranges[r].end) {
                return true;
            }
        }
    }
    return false;
}

// Runs before each counted allocation and must not disturb it: other threads, nested calls and
// times when counting is off leave at once.
void Note() {
    if (!g_counting.load(std::memory_order_relaxed) || t_inside ||
        !pthread_equal(pthread_self(), g_thread)) {
        return;
    }
    t_inside = true;
    Stack stack;
    // Taking a stack is slow, so without ignored libraries it is done for just the first
    // KEPT_STACKS allocations. With them, each allocation needs its stack to be sorted.
    const bool wantStack =
        g_rangeCount > 0 || g_count.load(std::memory_order_relaxed) < KEPT_STACKS;
    stack.depth = wantStack ? backtrace(stack.frames, STACK_DEPTH) : 0;
    if (g_rangeCount > 0 && InIgnoredCode(stack.frames, stack.depth)) {
        g_ignoredCount.fetch_add(1, std::memory_order_relaxed);
    } else {
        const long n = g_count.fetch_add(1, std::memory_order_relaxed);
        // Allocations 0 to 3 keep their stacks; later ones are only counted.
        if (n < KEPT_STACKS) {
            g_stacks[n] = stack;
            g_kept = static_cast<int>(n + 1);
        }
    }
    t_inside = false;
}

// Called once per loaded object by dl_iterate_phdr. One matching name part is enough, and ranges
// past MAX_RANGES are dropped.
int AddRanges(dl_phdr_info* info, std::size_t, void* data) {
    const auto& parts = *static_cast<const std::vector<std::string>*>(data);
    const char* name = info->dlpi_name != nullptr ? info->dlpi_name : "";
    bool match = false;
    for (const std::string& part : parts) {
        match = match || std::strstr(name, part.c_str()) != nullptr;
    }
    for (int i = 0; match && i < info->dlpi_phnum && g_rangeCount < MAX_RANGES; ++i) {
        const ElfW(Phdr)& h = info->dlpi_phdr[i];
        if (h.p_type == PT_LOAD && (h.p_flags & PF_X) != 0) {
            // Segment addresses are relative to where the object was loaded: base 0x7000 with
            // p_vaddr 0x1000 and p_memsz 0x500 gives 0x8000 up to, but not including, 0x8500.
            const std::uintptr_t begin = info->dlpi_addr + h.p_vaddr;
            g_ranges[g_rangeCount++] = {begin, begin + h.p_memsz};
        }
    }
    // Zero tells dl_iterate_phdr to go on to the next object.
    return 0;
}

#if defined(OREVEIN_ASAN)
// The sanitizer provides malloc and free in this build, so they are left in place and just the
// operators below are counted.
void* RawAlloc(std::size_t size) {
    return std::malloc(size);
}
void RawFree(void* p) {
    std::free(p);
}
#else
} // namespace
extern "C" {
// The C library's own entry points. The replacements have to call these, since calling malloc from
// malloc would recurse without end. They stand outside the unnamed namespace because the linker
// must see them under their C names.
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
    // Each call counts as one allocation, even when the block could grow in place.
    Note();
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
}
namespace {
void* RawAlloc(std::size_t size) {
    // Bypasses the malloc above, so that a new expression is counted once by Allocate and not a
    // second time.
    return __libc_malloc(size);
}
void RawFree(void* p) {
    __libc_free(p);
}
#endif

void* Allocate(std::size_t size) {
    Note();
    // A request for zero bytes still has to yield a distinct non-null pointer, hence one byte.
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

// Each frame as "function  file:line" from the debugging information (addr2line, one run per
// library of the stack), for functions of the program and of libraries alike, local ones
// included; the raw address where that fails.
std::vector<std::string> Describe(const Stack& stack) {
    std::vector<std::string> lines(static_cast<std::size_t>(stack.depth));
    std::vector<Dl_info> infos(static_cast<std::size_t>(stack.depth));
    std::vector<bool> done(static_cast<std::size_t>(stack.depth), false);
    for (int f = 0; f < stack.depth; ++f) {
        char raw[64];
        std::snprintf(raw, sizeof raw, "%p", stack.frames[f]);
        // The address is the fallback text and stays whenever the lookup below yields nothing.
        lines[f] = raw;
        if (dladdr(stack.frames[f], &infos[f]) == 0 || infos[f].dli_fname == nullptr) {
            done[f] = true;
        }
    }
    for (int f = 0; f < stack.depth; ++f) {
        if (done[f]) {
            continue;
        }
        // Every frame of this library in one run; a return address points after its call,
        // so the call itself is looked up.
        std::string command = std::string("addr2line -a -i -f -C -e '") + infos[f].dli_fname + "'";
        std::vector<int> asked;
        for (int g = f; g < stack.depth; ++g) {
            if (!done[g] && std::strcmp(infos[g].dli_fname, infos[f].dli_fname) == 0) {
                // The offset within the library, less one byte: a return address may already
                // belong to the next source line, or even to the next function.
                const auto offset = reinterpret_cast<std::uintptr_t>(stack.frames[g]) -
                                    reinterpret_cast<std::uintptr_t>(infos[g].dli_fbase) - 1;
                char hex[32];
                std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<std::size_t>(offset));
                command += hex;
                asked.push_back(g);
                done[g] = true;
            }
        }
        // If the tool is missing, its output is empty and the raw addresses remain.
        command += " 2>/dev/null";
        std::vector<std::string> out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[2048];
            while (std::fgets(line, sizeof line, pipe) != nullptr) {
                std::string l(line);
                while (!l.empty() && l.back() == '\n') {
                    l.pop_back();
                }
                out.push_back(l);
            }
            pclose(pipe);
        }
        // Per address: the address, then (with inlining) function and place pairs, innermost
        // first.
        std::size_t at = 0;
        for (int g : asked) {
            // Output that ends early leaves the remaining frames with their raw addresses.
            if (at >= out.size() || out[at].compare(0, 2, "0x") != 0) {
                break;
            }
            ++at;
            std::string described;
            // Takes two lines at a time until the next address. The lines inner, a.h:3, outer,
            // b.cpp:9 become "inner  a.h:3" followed by "inlined in outer  b.cpp:9".
            while (at + 1 < out.size() && out[at].compare(0, 2, "0x") != 0) {
                if (!described.empty()) {
                    described += "\n    inlined in ";
                }
                described += out[at] + "  " + out[at + 1];
                at += 2;
            }
            if (!described.empty() && described.compare(0, 2, "??") != 0) {
                lines[g] = described;
            } else {
                lines[g] += std::string(" in ") + infos[g].dli_fname;
            }
        }
    }
    return lines;
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The nothrow form reports failure as null, so the bad_alloc from Allocate must not leave this
    // noexcept function.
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

// When false, just operator new is counted, and a test cannot expect malloc calls from C code to
// show up.
bool AllocationCounter::CountsCAllocations() {
#if defined(OREVEIN_ASAN)
    return false;
#else
    return true;
#endif
}

void AllocationCounter::IgnoreInside(std::initializer_list<std::string> libraryNameParts) {
    // Counting stays off afterwards, so this goes before Start. It also keeps the vector built
    // below out of the count and the table unread while it changes.
    g_counting.store(false);
    std::vector<std::string> parts(libraryNameParts);
    // Each call replaces the earlier ranges, and an empty list leaves nothing ignored. A library
    // loaded after this call is not in the table.
    g_rangeCount = 0;
    if (!parts.empty()) {
        dl_iterate_phdr(&AddRanges, &parts);
    }
}

long AllocationCounter::Ignored() {
    return g_ignoredCount.load();
}

void AllocationCounter::Start() {
    // Off first and on last, so that no allocation is noted while the figures are being reset. The
    // ignored ranges are kept.
    g_counting.store(false);
    g_thread = pthread_self();
    g_count.store(0);
    g_ignoredCount.store(0);
    g_kept = 0;
    g_counting.store(true);
}

long AllocationCounter::Stop() {
    g_counting.store(false);
    // Leaves out the allocations made inside ignored libraries, which Ignored reports.
    return g_count.load();
}

long AllocationCounter::Count() {
    return g_count.load();
}

// Meant for after Stop: building the text allocates, and would itself be counted on the measured
// thread.
std::string AllocationCounter::Where() {
    std::string out;
    for (int i = 0; i < g_kept; ++i) {
        out += "allocation " + std::to_string(i + 1) + ":\n";
        const std::vector<std::string> frames = Describe(g_stacks[i]);
        // Frame 0 is skipped because it lies in Note, where the stack was taken.
        for (std::size_t f = 1; f < frames.size(); ++f) {
            out += "  " + frames[f] + "\n";
        }
    }
    return out;
}

} // namespace testsupport
