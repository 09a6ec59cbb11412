/*
 * Builds the flat test ground and wires terrain to navigation for tests that dig. Collision meshes
 * travel from the terrain through m_colliders and m_navSink into m_nav, so SetUp creates them in
 * the reverse of that order. Afterwards tests dig, step frames and compare per-tile swap counts.
 */
#include "NavFixture.h"

#include <glm/geometric.hpp>

namespace engine::nav::testing {

terrain::TerrainSettings NavWorld() {
    terrain::TerrainSettings s;
    s.m_voxelSize = 0.25f;
    s.m_chunkVoxels = 32;
    s.m_worldMin = {-8.0f, -16.0f, -8.0f};
    s.m_worldMax = {24.0f, 8.0f, 24.0f};
    s.m_digMin = {-8.0f, -14.0f, -8.0f};
    s.m_digMax = {24.0f, 8.0f, 24.0f};
    s.m_reliefAmplitude = 0.0f;
    return s;
}

void NavTest::SetUp() {
    m_terrainSettings = NavWorld();
    NavMeshCreateResult nav =
        NavMesh::Create(m_navSettings, NavMeshLayout::FromTerrain(m_terrainSettings), m_navPool);
    ASSERT_TRUE(nav.m_mesh) << nav.m_error;
    m_nav = std::move(nav.m_mesh);
    m_navSink = std::make_unique<NavMeshSink>(*m_nav);
    // Registered before the terrain is created, so the navigation mesh is listening from the first
    // collision mesh.
    m_colliders.Add(*m_navSink);
    terrain::TerrainCreateResult created =
        terrain::Terrain::Create(m_terrainSettings, m_pool, {nullptr, &m_colliders}, nullptr);
    ASSERT_TRUE(created.m_terrain) << created.m_error;
    m_terrain = std::move(created.m_terrain);
    // The loading screen's order: let the terrain mesh everything, then build each tile once.
    m_nav->SetRebuildsHeld(true);
    ASSERT_TRUE(m_terrain->ProcessUntilIdle());
    m_nav->SetRebuildsHeld(false);
    ASSERT_TRUE(m_nav->ProcessUntilReady());
}

void NavTest::TearDown() {
    // Also runs after a failed SetUp, when m_terrain may still be null; reset accepts that.
    m_terrain.reset(); // its sinks go next
}

void NavTest::Dig(glm::vec3 at, float radius) {
    terrain::DigRequest r;
    r.m_position = at;
    r.m_size = radius;
    r.m_opacity = 100.0f;
    const terrain::DigResult result = m_terrain->Dig(std::move(r));
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(result) << result.m_reason;
    ASSERT_TRUE(m_terrain->ProcessUntilIdle());
}

void NavTest::DigLine(glm::vec3 from, glm::vec3 to, float radius) {
    const float length = glm::distance(from, to);
    // The extra step keeps the spacing under 1 m and the divisor above zero: a 2.5 m line gives 3
    // steps, so 4 spheres about 0.83 m apart.
    const int steps = static_cast<int>(length) + 1;
    for (int i = 0; i <= steps; ++i) {
        terrain::DigRequest r;
        r.m_position = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        r.m_size = radius;
        r.m_opacity = 100.0f;
        const terrain::DigResult result = m_terrain->Dig(std::move(r));
        ASSERT_TRUE(result) << result.m_reason;
    }
    ASSERT_TRUE(m_terrain->ProcessUntilIdle());
}

void NavTest::Frame() {
    m_terrain->ProcessFinished();
    m_nav->ProcessFinished();
}

std::vector<int> NavTest::SwapCounts() const {
    std::vector<int> counts;
    for (int z = 0; z < m_nav->layout().m_tilesZ; ++z) {
        for (int x = 0; x < m_nav->layout().m_tilesX; ++x) {
            counts.push_back(m_nav->TileSwapCount(x, z));
        }
    }
    // Tile (x, z) sits at index z * m_tilesX + x, so with 4 columns tile (1, 2) is entry 9.
    return counts;
}

} // namespace engine::nav::testing
