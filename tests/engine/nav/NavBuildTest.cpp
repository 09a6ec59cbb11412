// The mesh built at start from flat ground, and the queries on it.
#include "NavFixture.h"
#include "engine/jobs/JobPool.h"

#include <array>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <set>

namespace engine::nav::testing {
namespace {

// These tests query the flat-ground mesh that the fixture has ready: nearest points, paths,
// raycasts and random points. FindNearest yields the NavPoint that a raycast starts from, while
// FindPath takes bare positions and fills buffers owned by the caller. Heights are compared within
// 0.25 m, whereas positions in x and z are mostly held much tighter. The settings test stands
// apart: it uses no fixture and creates meshes with its own job pool.
TEST_F(NavTest, StartBuildsEveryColumnOnceFromTheFlatGround) {
    for (int count : SwapCounts()) {
        EXPECT_EQ(count, 1) << "held back during the terrain's first pass, each tile is built once";
    }
    const NavMeshStats stats = m_nav->stats();
    // Four by four columns of 8 m, covering -8 to 24 along x and z.
    EXPECT_EQ(stats.m_tilesWithMesh, 16u);
    EXPECT_EQ(stats.m_tilesFailed, 0u);
    EXPECT_GT(stats.m_polygons, 0u);
    EXPECT_TRUE(m_nav->IsReady());
}

TEST_F(NavTest, NearestPointIsFoundOnlyInsideItsBoxAndOnAcceptedAreas) {
    struct Case {
        const char* m_name;
        glm::vec3 m_centre;
        glm::vec3 m_halfExtents;
        NavAreaMask m_mask;
        bool m_found;
    };
    // The extents are half sizes, so a box reaches that far both ways from its centre. The box
    // that ends above the ground has its bottom at 3.0 - 2.5 = 0.5, and the one beside the world
    // starts at x = 40 - 5 = 35, past the edge at 24. The mask is a set of bits: 1 accepts the
    // ground, 2 is a different bit, and 0 accepts nothing.
    const Case cases[] = {
        {"just above the ground", {3.3f, 0.4f, 5.1f}, {1.0f, 1.0f, 1.0f}, 1, true},
        {"in another tile", {17.0f, 0.2f, 12.5f}, {0.5f, 1.0f, 0.5f}, 1, true},
        {"the mole's 100 m search from high above",
         {3.0f, 60.0f, 3.0f},
         {100.0f, 100.0f, 100.0f},
         1,
         true},
        {"box ends above the ground", {3.3f, 3.0f, 5.1f}, {1.0f, 2.5f, 1.0f}, 1, false},
        {"deep in the rock", {3.3f, -9.0f, 5.1f}, {2.0f, 2.0f, 2.0f}, 1, false},
        {"beside the world", {40.0f, 0.0f, 5.0f}, {5.0f, 2.0f, 5.0f}, 1, false},
        {"no area accepted", {3.3f, 0.4f, 5.1f}, {1.0f, 1.0f, 1.0f}, 0, false},
        {"only another area", {3.3f, 0.4f, 5.1f}, {1.0f, 1.0f, 1.0f}, 2, false},
    };
    for (const Case& c : cases) {
        NavPoint p;
        // A value no search could return, so a failed search that still writes to its output is
        // noticed.
        p.m_position = glm::vec3(-99.0f);
        const bool found = m_nav->FindNearest(c.m_centre, c.m_halfExtents, c.m_mask, p);
        EXPECT_EQ(found, c.m_found) << c.m_name;
        if (found && c.m_found) {
            EXPECT_TRUE(p.m_poly.Valid()) << c.m_name;
            EXPECT_NEAR(p.m_position.y, 0.0f, 0.25f) << c.m_name;
            // Only the small boxes must give the point straight below their centre; the 100 m
            // search is held to the height alone.
            if (c.m_halfExtents.x < 50.0f) {
                EXPECT_NEAR(p.m_position.x, c.m_centre.x, 1e-3f) << c.m_name << ": straight below";
                EXPECT_NEAR(p.m_position.z, c.m_centre.z, 1e-3f) << c.m_name;
            }
        } else if (!found) {
            EXPECT_EQ(p.m_position, glm::vec3(-99.0f)) << c.m_name << ": untouched";
        }
    }
}

TEST_F(NavTest, PathOverFlatGroundIsOneStraightLegAcrossTiles) {
    std::array<NavPolyId, 64> corridor{};
    std::array<glm::vec3, 16> points{};
    const glm::vec3 from{-5.0f, 0.0f, -5.0f};
    const glm::vec3 to{21.0f, 0.0f, 19.0f};
    const NavPathResult path = m_nav->FindPath(from, to, 1, corridor, points);
    ASSERT_EQ(path.m_status, NavPathStatus::COMPLETE);
    EXPECT_FALSE(path.m_truncated);
    ASSERT_EQ(path.m_pointCount, 2) << "nothing stands in the way";
    EXPECT_NEAR(glm::distance(glm::vec2(points[0].x, points[0].z), glm::vec2(from.x, from.z)), 0.0f,
                1e-3f);
    EXPECT_NEAR(glm::distance(glm::vec2(points[1].x, points[1].z), glm::vec2(to.x, to.z)), 0.0f,
                1e-3f);
    // Ids go into a set, so a polygon visited twice makes the set smaller than the corridor.
    std::set<std::uint64_t> distinct;
    for (int i = 0; i < path.m_polyCount; ++i) {
        distinct.insert(corridor[static_cast<std::size_t>(i)].m_value);
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(path.m_polyCount)) << "no polygon twice";
    // The start lies in tile (0, 0), as (-5 + 8) / 8 rounds down to 0, and the goal in tile (3,
    // 3), as (21 + 8) / 8 = 3.6 and (19 + 8) / 8 = 3.4 round down to 3. Polygons belong to one
    // tile each, so the corridor needs at least four.
    EXPECT_GE(path.m_polyCount, 4) << "the diagonal crosses four tile columns";

    // A corridor buffer too small for the path still gives the whole point path.
    std::array<NavPolyId, 2> small{};
    // The path was just shown to have four polygons or more, so two slots must cut it. Only the
    // corridor is shortened; both points still arrive.
    const NavPathResult cut = m_nav->FindPath(from, to, 1, small, points);
    EXPECT_TRUE(cut.m_truncated);
    EXPECT_EQ(cut.m_polyCount, 2);
    EXPECT_EQ(cut.m_pointCount, 2);

    // The start is checked with a good goal and the goal with a good start, so each status can
    // have only one cause.
    EXPECT_EQ(m_nav->FindPath({60.0f, 0.0f, 0.0f}, to, 1, corridor, points).m_status,
              NavPathStatus::NO_START);
    EXPECT_EQ(m_nav->FindPath(from, {0.0f, -10.0f, 0.0f}, 1, corridor, points).m_status,
              NavPathStatus::NO_GOAL);
}

TEST_F(NavTest, RaycastStopsAtTheEdgeOfTheGroundOnly) {
    NavPoint start;
    ASSERT_TRUE(m_nav->FindNearest({4.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 1.0f}, 1, start));
    NavRaycastHit hit;
    // The return value says whether the cast could be made at all; m_hit says whether it met an
    // edge. A cast that reaches its target has fraction 1.
    ASSERT_TRUE(m_nav->Raycast(start, {14.0f, 0.0f, 10.0f}, 1, hit));
    EXPECT_FALSE(hit.m_hit);
    EXPECT_FLOAT_EQ(hit.m_fraction, 1.0f);

    // The ground ends at the world's side (x = 24), less the agent's radius.
    ASSERT_TRUE(m_nav->Raycast(start, {44.0f, 0.0f, 4.0f}, 1, hit));
    EXPECT_TRUE(hit.m_hit);
    EXPECT_NEAR(hit.m_point.x, 24.0f - m_navSettings.m_agentRadius, 0.3f);
    EXPECT_NEAR(hit.m_point.y, 0.0f, 0.25f);
    // The normal points back from the edge towards the ground, so it faces -x for a ray going +x.
    EXPECT_NEAR(hit.m_normal.x, -1.0f, 0.05f);

    EXPECT_FALSE(m_nav->Raycast(NavPoint{}, {14.0f, 0.0f, 10.0f}, 1, hit)) << "no start polygon";
}

TEST_F(NavTest, RandomPointsLieOnTheGroundWithinTheRadius) {
    // A fixed seed keeps the spread check below from varying between runs.
    m_nav->SeedRandom(7);
    const glm::vec3 centre{8.0f, 0.0f, 8.0f};
    const float radius = 3.0f;
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < 40; ++i) {
        NavPoint p;
        ASSERT_TRUE(m_nav->RandomPointAround(centre, radius, 1, p));
        EXPECT_TRUE(p.m_poly.Valid());
        EXPECT_LE(
            glm::distance(glm::vec2(p.m_position.x, p.m_position.z), glm::vec2(centre.x, centre.z)),
            radius + 1e-3f);
        EXPECT_NEAR(p.m_position.y, 0.0f, 0.25f);
        // Points are sorted into 1 m squares. The circle touches 36 of them, so 40 points falling
        // into fewer than 8 would mean they bunch together.
        cells.insert({static_cast<int>(std::floor(p.m_position.x)),
                      static_cast<int>(std::floor(p.m_position.z))});
    }
    EXPECT_GE(cells.size(), 8u) << "the points spread over the circle";
    NavPoint none;
    EXPECT_FALSE(m_nav->RandomPointAround({8.0f, -10.0f, 8.0f}, 1.0f, 1, none)) << "no ground near";
}

TEST(NavMeshSettingsTest, BadSettingsAndLayoutsAreRefusedNamingTheField) {
    struct Case {
        const char* m_field;
        std::function<void(NavMeshSettings&, NavMeshLayout&)> m_spoil;
    };
    // Each case spoils a good pair of settings and layout in one respect, and its label must
    // appear in the error text. In the last case neither count is zero; it is their product,
    // 9,000,000 tiles, that is too many.
    const Case cases[] = {
        {"m_cellSize", [](NavMeshSettings& s, NavMeshLayout&) { s.m_cellSize = 0.0f; }},
        {"m_agentHeight", [](NavMeshSettings& s, NavMeshLayout&) { s.m_agentHeight = 0.2f; }},
        {"m_agentMaxSlope", [](NavMeshSettings& s, NavMeshLayout&) { s.m_agentMaxSlope = 90.0f; }},
        {"m_agentMaxClimb", [](NavMeshSettings& s, NavMeshLayout&) { s.m_agentMaxClimb = -1.0f; }},
        {"m_queryNodes", [](NavMeshSettings& s, NavMeshLayout&) { s.m_queryNodes = 70000; }},
        {"m_detailSampleDistance",
         [](NavMeshSettings& s, NavMeshLayout&) { s.m_detailSampleDistance = 0.0f; }},
        {"m_tileSize", [](NavMeshSettings&, NavMeshLayout& l) { l.m_tileSize = 8.1f; }},
        {"m_height", [](NavMeshSettings&, NavMeshLayout& l) { l.m_height = 900.0f; }},
        {"tile counts", [](NavMeshSettings&, NavMeshLayout& l) { l.m_tilesX = 0; }},
        {"too many tiles",
         [](NavMeshSettings&, NavMeshLayout& l) { l.m_tilesX = l.m_tilesZ = 3000; }},
    };
    jobs::JobPool pool({.m_workerCount = 1});
    const NavMeshLayout standard = NavMeshLayout::FromTerrain(terrain::TerrainSettings{});
    EXPECT_EQ(standard.m_tilesX, 15);
    EXPECT_EQ(standard.m_tilesZ, 15);
    // The unspoiled pair has to be accepted first; otherwise the refusals below could come from
    // something other than the spoiled field.
    EXPECT_TRUE(NavMesh::Create({}, standard, pool).m_mesh) << "the defaults fit the standard mine";
    for (const Case& c : cases) {
        NavMeshSettings s;
        NavMeshLayout l = standard;
        c.m_spoil(s, l);
        const NavMeshCreateResult created = NavMesh::Create(s, l, pool);
        EXPECT_FALSE(created.m_mesh) << c.m_field;
        EXPECT_NE(created.m_error.find(c.m_field), std::string::npos) << created.m_error;
    }
}

} // namespace
} // namespace engine::nav::testing
