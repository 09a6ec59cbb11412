#pragma once
// Real ground for the navigation tests: a 32 x 24 x 32 m terrain of 8 m chunks (4 x 4 tile
// columns) with flat ground at y = 0, its collision meshes chained to a navigation mesh, built
// the way a loading screen does it. Frames are stepped at a fixed 60 Hz.

#include "engine/jobs/JobPool.h"
#include "engine/nav/ColliderFanOut.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSink.h"
#include "engine/terrain/Terrain.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine::nav::testing {

inline constexpr float FRAME = 1.0f / 60.0f;

terrain::TerrainSettings NavWorld();

class NavTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Digs a chain of spheres from `from` to `to`, 1 m apart, and waits for the terrain (not
    // for the navigation mesh).
    void DigLine(glm::vec3 from, glm::vec3 to, float radius);
    void Dig(glm::vec3 at, float radius);
    // One frame: the terrain's hand-over, then the navigation mesh's.
    void Frame();
    // Swap counts of every tile, x fastest.
    [[nodiscard]] std::vector<int> SwapCounts() const;

    jobs::JobPool m_pool{jobs::JobPoolSettings{.m_workerCount = 4}}; // the terrain's
    // The navigation mesh's own single worker, so tests can hold its jobs back in order.
    jobs::JobPool m_navPool{jobs::JobPoolSettings{.m_workerCount = 1}};
    terrain::TerrainSettings m_terrainSettings;
    NavMeshSettings m_navSettings;
    std::unique_ptr<NavMesh> m_nav;
    std::unique_ptr<NavMeshSink> m_navSink;
    ColliderFanOut m_colliders;
    std::unique_ptr<terrain::Terrain> m_terrain;
};

} // namespace engine::nav::testing
