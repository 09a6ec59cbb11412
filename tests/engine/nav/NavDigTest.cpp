// The mesh follows the ground as it is dug: which tiles are rebuilt, how soon, and paths
// through a new tunnel.
#include "NavFixture.h"

#include <array>
#include <chrono>
#include <future>
#include <glm/geometric.hpp>
#include <set>
#include <thread>

namespace engine::nav::testing {
namespace {

using Tile = std::pair<int, int>;

// Tiles swapped between the two counts; each must have been swapped exactly once.
std::set<Tile> ChangedTiles(const std::vector<int>& before, const std::vector<int>& after,
                            int tilesX) {
    std::set<Tile> changed;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) {
            const Tile tile{static_cast<int>(i) % tilesX, static_cast<int>(i) / tilesX};
            EXPECT_EQ(after[i] - before[i], 1) << "tile " << tile.first << ", " << tile.second;
            changed.insert(tile);
        }
    }
    return changed;
}

// A 1 m pit is too small and steep to walk in: the mesh has a hole where it is, and ground
// beside it.
void ExpectPit(NavMesh& nav, glm::vec3 at, const char* name) {
    NavPoint p;
    EXPECT_FALSE(nav.FindNearest(at, {0.3f, 1.2f, 0.3f}, 1, p))
        << name << ": a hole in the mesh, found " << p.m_position.x << " " << p.m_position.y << " "
        << p.m_position.z;
    EXPECT_TRUE(nav.FindNearest(at + glm::vec3(2.0f, 0.0f, 0.0f), {0.3f, 0.3f, 0.3f}, 1, p))
        << name << ": ground beside it";
}

TEST_F(NavTest, ADigRebuildsOnlyTheTilesWhoseVoxelsSeeIt) {
    // The tiles are 8 m columns from x, z = -8; each voxelises 1.25 m beyond its sides (the
    // agent's radius in cells plus Recast's three). A 1 m dig changes the ground within
    // about 1.25 m of its centre, and the terrain re-meshes whole 8 m chunks for it.
    struct Case {
        const char* m_name;
        glm::vec3 m_at;
        std::set<Tile> m_tiles;
    };
    const Case cases[] = {
        {"middle of a column", {4.0f, 0.0f, 4.0f}, {{1, 1}}},
        {"near its +x side", {7.2f, 0.0f, 4.0f}, {{1, 1}, {2, 1}}},
        {"near its -x side", {0.8f, 0.0f, 12.0f}, {{0, 2}, {1, 2}}},
        {"near a corner", {15.3f, 0.0f, 15.2f}, {{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
    };
    for (const Case& c : cases) {
        const std::vector<int> before = SwapCounts();
        Dig(c.m_at, 1.0f);
        ASSERT_TRUE(m_nav->ProcessUntilReady());
        EXPECT_EQ(ChangedTiles(before, SwapCounts(), m_nav->layout().m_tilesX), c.m_tiles)
            << c.m_name;
        ExpectPit(*m_nav, c.m_at, c.m_name);
    }
}

TEST_F(NavTest, ChangesWhileHeldAreBuiltOnceOnRelease) {
    m_nav->SetRebuildsHeld(true);
    Dig({4.0f, 0.0f, 4.0f}, 1.0f);
    Dig({4.5f, 0.0f, 4.5f}, 1.0f);
    Dig({5.0f, 0.0f, 5.0f}, 1.0f);
    for (int i = 0; i < 5; ++i) {
        Frame();
        m_nav->WaitForJobs();
    }
    EXPECT_FALSE(m_nav->IsReady());
    EXPECT_EQ(m_nav->TileSwapCount(1, 1), 1) << "nothing is swapped while held";
    m_nav->SetRebuildsHeld(false);
    ASSERT_TRUE(m_nav->ProcessUntilReady());
    EXPECT_EQ(m_nav->TileSwapCount(1, 1), 2);
    EXPECT_EQ(m_nav->stats().m_tilesScheduled, 16u + 1u);
}

TEST_F(NavTest, TunnelDugAfterStartIsWalkableWithinAFewFramesAndLeadsThrough) {
    const glm::vec3 a{1.0f, -6.5f, 4.0f};
    const glm::vec3 b{21.0f, -6.5f, 4.0f};
    NavPoint p;
    ASSERT_FALSE(m_nav->FindNearest(a, {1.0f, 1.0f, 1.0f}, 1, p)) << "solid rock before the dig";
    const std::vector<int> before = SwapCounts();

    DigLine({1.0f, -5.0f, 4.0f}, {21.0f, -5.0f, 4.0f}, 2.0f);
    // The terrain has handed over its meshes; from here each frame the workers get up to one
    // frame's time (they are waited for, so the count does not depend on the machine).
    int frames = 0;
    while (!(m_nav->IsReady() && m_nav->FindNearest(b, {1.0f, 1.0f, 1.0f}, 1, p)) && frames < 60) {
        Frame();
        m_nav->WaitForJobs();
        ++frames;
    }
    EXPECT_LE(frames, 4) << "the tunnel should be walkable within four 60 Hz frames of its meshes";
    ASSERT_TRUE(m_nav->FindNearest(a, {1.0f, 1.0f, 1.0f}, 1, p));
    EXPECT_LT(p.m_position.y, -6.0f);
    EXPECT_EQ(ChangedTiles(before, SwapCounts(), m_nav->layout().m_tilesX),
              (std::set<Tile>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}))
        << "only the row of columns the tunnel runs through";

    std::array<NavPolyId, 256> corridor{};
    std::array<glm::vec3, 64> points{};
    const NavPathResult path = m_nav->FindPath(a, b, 1, corridor, points);
    ASSERT_EQ(path.m_status, NavPathStatus::COMPLETE);
    ASSERT_GE(path.m_pointCount, 2);
    float length = 0.0f;
    for (int i = 0; i < path.m_pointCount; ++i) {
        const glm::vec3& q = points[static_cast<std::size_t>(i)];
        EXPECT_LT(q.y, -5.5f) << "point " << i << " stays on the tunnel floor";
        EXPECT_NEAR(q.z, 4.0f, 1.0f) << "point " << i;
        if (i > 0) {
            length += glm::distance(q, points[static_cast<std::size_t>(i - 1)]);
        }
    }
    EXPECT_LT(length, glm::distance(a, b) * 1.1f) << "straight along the tunnel";

    // The surface does not lead into the tunnel: there is no way down.
    const NavPathResult fromAbove = m_nav->FindPath({11.0f, 0.0f, 4.0f}, b, 1, corridor, points);
    EXPECT_EQ(fromAbove.m_status, NavPathStatus::PARTIAL);
}

// Holds the navigation mesh's single worker until opened.
class Gate final : public jobs::Job {
public:
    void Run() override { _open.get_future().wait(); }
    void Apply() override {}
    void Open() { _open.set_value(); }

private:
    std::promise<void> _open;
};

TEST_F(NavTest, ANewerRebuildOfATileSupersedesTheOneInFlight) {
    const int swapsBefore = m_nav->TileSwapCount(1, 1);
    Dig({3.0f, 0.0f, 3.0f}, 1.0f);
    m_nav->WaitForJobs(); // the first dig's footprint is known
    Gate first;
    m_navPool.Submit(first, 100);
    Frame(); // its rebuild waits behind the gate
    ASSERT_EQ(m_nav->stats().m_tilesScheduled, 17u);

    Dig({5.0f, 0.0f, 5.0f}, 1.0f);
    Frame(); // sends its footprint job, which outranks the queued rebuild
    Gate second;
    m_navPool.Submit(second, m_navSettings.m_rebuildPriority + 1);
    first.Open();
    // The footprint runs, the second gate holds the worker again: the first rebuild has not
    // run when the second dig's rebuild is sent.
    for (int i = 0; i < 5000 && m_nav->stats().m_tilesSuperseded == 0; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    second.Open();
    ASSERT_TRUE(m_nav->ProcessUntilReady());
    m_navPool.mainQueue().WaitUntilDrained();
    m_navPool.ApplyFinished();

    const NavMeshStats stats = m_nav->stats();
    EXPECT_EQ(stats.m_tilesSuperseded, 1u);
    EXPECT_EQ(stats.m_tilesScheduled, 18u);
    EXPECT_EQ(m_nav->TileSwapCount(1, 1), swapsBefore + 1)
        << "only the newer rebuild is swapped in";
    ExpectPit(*m_nav, {3.0f, 0.0f, 3.0f}, "first pit");
    ExpectPit(*m_nav, {5.0f, 0.0f, 5.0f}, "second pit");
}

} // namespace
} // namespace engine::nav::testing
