// The per-frame calls promise not to allocate: this program stands in for malloc to count
// heap allocations around them, with every worker idle.
#include "NavFixture.h"
#include "engine/nav/NavCrowd.h"

#include <array>
#include <atomic>
#include <cstdlib>

#if !defined(__SANITIZE_ADDRESS__)
namespace {
// The program's own malloc, calloc and realloc bump a counter and pass the call on to the C
// library, and the test compares that counter before and after 120 frames of mesh processing,
// crowd updates and queries. The crowd, its agents and the first path planning come before the
// first reading, so only the steady state is measured. With the address sanitizer on, the
// replacements are left out and the test skips.
std::atomic<long> g_allocations{0};
}
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* malloc(size_t size) {
    // Relaxed order is enough because only the total matters and no other data is published
    // through the counter. Allocations from any thread are counted.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
}
#endif

namespace engine::nav::testing {
namespace {

TEST_F(NavTest, FramesAgentsAndQueriesAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer owns malloc";
#else
    NavCrowdCreateResult created = NavCrowd::Create(*m_nav, {});
    ASSERT_TRUE(created.m_crowd);
    NavCrowd& crowd = *created.m_crowd;
    // Starts run from x = -6 to 22.5 while the targets run backwards from 20 to -2.8, so the
    // agents' ways cross.
    for (int i = 0; i < 20; ++i) {
        const float x = -6.0f + 1.5f * static_cast<float>(i);
        const NavAgentId agent = crowd.AddAgent({x, 0.0f, 2.0f}, {});
        ASSERT_TRUE(agent.Valid());
        ASSERT_TRUE(crowd.SetDestination(agent, {20.0f - (x + 6.0f) * 0.8f, 0.0f, 20.0f}));
    }
    std::array<NavPolyId, 64> corridor{};
    std::array<glm::vec3, 16> points{};
    crowd.Update(FRAME); // the first update plans the paths
    const long before = g_allocations.load();
    for (int frame = 0; frame < 120; ++frame) {
        m_nav->ProcessFinished();
        crowd.Update(FRAME);
        NavPoint p;
        EXPECT_TRUE(m_nav->FindNearest({4.0f, 0.5f, 4.0f}, {1.0f, 1.0f, 1.0f}, 1, p));
        EXPECT_EQ(m_nav->FindPath({-5.0f, 0.0f, -5.0f}, {20.0f, 0.0f, 18.0f}, 1, corridor, points)
                      .m_status,
                  NavPathStatus::COMPLETE);
        NavRaycastHit hit;
        EXPECT_TRUE(m_nav->Raycast(p, {30.0f, 0.0f, 4.0f}, 1, hit));
        EXPECT_TRUE(m_nav->RandomPointAround({8.0f, 0.0f, 8.0f}, 3.0f, 1, p));
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
#endif
}

} // namespace
} // namespace engine::nav::testing
