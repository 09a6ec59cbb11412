// The counter every zero-allocation test stands on: it must see each way of allocating, and
// only the counting thread's allocations between Start and Stop.
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::AllocationCounter;

// Keeps the compiler from pairing and removing a new with its delete.
void* volatile g_sink = nullptr;

template <typename T> T* Keep(T* p) {
    g_sink = p;
    return p;
}

struct alignas(64) Wide {
    char bytes[64];
};

TEST(AllocationCounter, SeesEveryFormOfNewAndMallocWhereItCountsThem) {
    struct Case {
        const char* name;
        bool cAllocation;
        void (*allocate)();
    };
    const Case cases[] = {
        {"new", false, [] { delete Keep(new int(1)); }},
        {"new[]", false, [] { delete[] Keep(new int[8]); }},
        {"nothrow new", false, [] { delete Keep(new (std::nothrow) int(1)); }},
        {"aligned new", false, [] { delete Keep(new Wide); }},
        {"vector growth", false,
         [] {
             std::vector<int> v;
             v.push_back(1);
             g_sink = v.data();
         }},
        {"malloc", true, [] { std::free(Keep(std::malloc(24))); }},
        {"calloc", true, [] { std::free(Keep(std::calloc(3, 8))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cAllocation && !AllocationCounter::CountsCAllocations()) {
            continue;
        }
        AllocationCounter::Start();
        c.allocate();
        EXPECT_EQ(AllocationCounter::Stop(), 1);
    }
}

TEST(AllocationCounter, CountsOnlyTheCountingThreadAndOnlyWhileCounting) {
    // The worker exists before counting starts (making a thread allocates) and allocates
    // only while this thread counts.
    std::atomic<int> stage{0};
    std::thread worker([&] {
        while (stage.load() == 0) {
            std::this_thread::yield();
        }
        for (int i = 0; i < 10; ++i) {
            auto p = std::make_unique<std::vector<int>>(100);
            g_sink = p.get();
        }
        stage.store(2);
    });
    AllocationCounter::Start();
    stage.store(1);
    while (stage.load() != 2) {
        std::this_thread::yield();
    }
    auto mine = std::make_unique<int>(2);
    EXPECT_EQ(AllocationCounter::Stop(), 1) << AllocationCounter::Where();
    worker.join();

    auto after = std::make_unique<int>(3);
    EXPECT_EQ(AllocationCounter::Count(), 1) << "counting went on after Stop";
}

// As the frame test leaves out the GL driver's allocations; here a library function that
// allocates inside the library stands in for a driver call.
TEST(AllocationCounter, LeavesOutWhatALibraryAllocatesInsideItselfWhenAsked) {
    const std::filesystem::path path("mine/deep/file.txt");
    AllocationCounter::IgnoreInside({"libstdc++"});
    AllocationCounter::Start();
    const std::filesystem::path parent = path.parent_path(); // allocates in libstdc++.so
    delete Keep(new int(4));
    EXPECT_EQ(AllocationCounter::Stop(), 1) << AllocationCounter::Where();
    EXPECT_GE(AllocationCounter::Ignored(), 1);
    EXPECT_EQ(parent, "mine/deep");

    AllocationCounter::IgnoreInside({});
    AllocationCounter::Start();
    const std::filesystem::path again = path.parent_path();
    EXPECT_GE(AllocationCounter::Stop(), 1);
    EXPECT_EQ(AllocationCounter::Ignored(), 0);
}

TEST(AllocationCounter, SaysWhereTheCountedAllocationsWere) {
    AllocationCounter::Start();
    EXPECT_EQ(AllocationCounter::Where(), "");
    std::vector<int>* v = new std::vector<int>(10);
    AllocationCounter::Stop();
    delete v;
    const std::string where = AllocationCounter::Where();
    EXPECT_NE(where.find("allocation 1:"), std::string::npos) << where;
    EXPECT_NE(where.find("AllocationCounterTest.cpp:"), std::string::npos) << where;
}

} // namespace
