#pragma once
// The benchmark's mine-like test field: the ground with a few hundred spherical tunnel
// segments and caves carved into a 40 m cube, built straight into a voxel field.

#include "engine/terrain/TerrainSettings.h"
#include "engine/terrain/internal/VoxelField.h"

#include <glm/vec3.hpp>

namespace engine::terrain::bench {

struct MineField {
    TerrainSettings m_settings;
    internal::VoxelField m_field;
    ChunkCoord m_first;  // first chunk of the measured block
    int m_chunksPerAxis; // the block is this many chunks along each axis
    int m_spheres = 0;   // spheres carved

    explicit MineField(int chunksPerAxis);
    [[nodiscard]] long long Voxels() const;
};

} // namespace engine::terrain::bench
