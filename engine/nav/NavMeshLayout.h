#pragma once
// Where the navigation tiles lie: one tile per terrain chunk column. Detour's tiles form a
// grid in x and z only and link to each other only across their vertical sides, so a tile per
// chunk (cut in y as well) would sever every ramp that crosses a chunk's floor or ceiling;
// a column keeps every level of a tunnel system in one tile and is still small enough
// (8 x 8 m with the standard chunks) that a dig rebuilds only a few of them.

#include <glm/vec3.hpp>

namespace engine::terrain {
struct TerrainSettings;
}

namespace engine::nav {

struct NavMeshLayout {
    glm::vec3 m_origin{0.0f}; // metres: minimum corner of tile (0, 0), bottom of every column
    float m_tileSize = 8.0f;  // metres along x and z (a chunk's length)
    float m_height = 0.0f;    // metres from m_origin.y to the top of every column
    int m_tilesX = 0;
    int m_tilesZ = 0;

    // The columns of a terrain's chunk grid.
    [[nodiscard]] static NavMeshLayout FromTerrain(const terrain::TerrainSettings& settings);

    [[nodiscard]] int TileCount() const { return m_tilesX * m_tilesZ; }
};

} // namespace engine::nav
