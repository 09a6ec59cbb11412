/*
 * Derives the navigation tile grid from the terrain's box, voxel size and chunk size.
 */
#include "engine/nav/NavMeshLayout.h"

#include "engine/terrain/TerrainSettings.h"

#include <cmath>

namespace engine::nav {

NavMeshLayout NavMeshLayout::FromTerrain(const terrain::TerrainSettings& settings) {
    NavMeshLayout layout;
    layout.m_origin = settings.m_worldMin;
    layout.m_tileSize = settings.m_voxelSize * static_cast<float>(settings.m_chunkVoxels);
    layout.m_height = settings.m_worldMax.y - settings.m_worldMin.y;
    const glm::vec3 size = settings.m_worldMax - settings.m_worldMin;
    // Rounded because float division can land just under a whole number: 7.9999995 must give 8
    // columns, not 7.
    layout.m_tilesX = static_cast<int>(std::lround(size.x / layout.m_tileSize));
    layout.m_tilesZ = static_cast<int>(std::lround(size.z / layout.m_tileSize));
    return layout;
}

} // namespace engine::nav
