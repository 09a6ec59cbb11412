/*
 * Checks a level's terrain settings and describes the first problem found as text; an empty string
 * means that every check passed. The order matters: voxel size and chunk size are tested first
 * because the chunk length made from them divides the world box, and the band is tested before the
 * dig blend that is compared with it. Later checks can therefore rely on finite, positive values
 * from the earlier ones.
 */
#include "engine/terrain/TerrainSettings.h"

#include "engine/terrain/ChunkMesh.h"

#include <cmath>

namespace engine::terrain {
namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

std::string TerrainSettings::Validate() const {
    // The finite test is needed beside the range, because NaN compares false with both limits and
    // would otherwise pass.
    if (!std::isfinite(m_voxelSize) || m_voxelSize < 0.05f || m_voxelSize > 4.0f) {
        return "m_voxelSize must lie between 0.05 and 4 metres, got " + std::to_string(m_voxelSize);
    }
    if (m_chunkVoxels != 8 && m_chunkVoxels != 16 && m_chunkVoxels != 32) {
        return "m_chunkVoxels must be 8, 16 or 32, got " + std::to_string(m_chunkVoxels);
    }
    if (!Finite(m_worldMin) || !Finite(m_worldMax) || !Finite(m_digMin) || !Finite(m_digMax)) {
        return "world and dig boxes must be finite";
    }
    const float chunk = m_voxelSize * static_cast<float>(m_chunkVoxels);
    const char* axes = "xyz";
    for (int a = 0; a < 3; ++a) {
        const float extent = m_worldMax[a] - m_worldMin[a];
        const float chunks = extent / chunk;
        if (extent <= 0.0f) {
            return std::string("m_worldMax.") + axes[a] + " must exceed m_worldMin." + axes[a];
        }
        // Float division can miss an exact integer, so a thousandth of a chunk is tolerated. With
        // the defaults a chunk is 0.25 x 32 = 8 m, and box sizes of 120, 232 and 120 m give 15, 29
        // and 15 chunks.
        if (std::fabs(chunks - std::round(chunks)) > 1e-3f) {
            return std::string("world box size along ") + axes[a] + " (" + std::to_string(extent) +
                   " m) is not a whole number of chunks of " + std::to_string(chunk) + " m";
        }
        if (chunks > 4096.0f) {
            return std::string("world box is too large along ") + axes[a];
        }
    }
    if (!std::isfinite(m_band) || m_band <= 0.0f) {
        return "m_band must be a positive number of metres";
    }
    if (!std::isfinite(m_digStrength) || m_digStrength <= 0.0f) {
        return "m_digStrength must be a positive number of metres";
    }
    if (!std::isfinite(m_brushFalloff) || m_brushFalloff < 0.0f || m_brushFalloff > 1.0f) {
        return "m_brushFalloff must lie between 0 and 1";
    }
    if (!std::isfinite(m_cubeRounding) || m_cubeRounding < 0.0f || m_cubeRounding > 1.0f) {
        return "m_cubeRounding must lie between 0 and 1";
    }
    if (!std::isfinite(m_digBlend) || m_digBlend < 0.0f || m_digBlend > m_band) {
        return "m_digBlend must lie between 0 and m_band";
    }
    if (!std::isfinite(m_surfaceHeight) || !std::isfinite(m_reliefAmplitude) ||
        !std::isfinite(m_reliefWavelength) || m_reliefWavelength <= 0.0f) {
        return "base shape values must be finite, with a positive m_reliefWavelength";
    }
    if (m_baseTexture < 0 || m_baseTexture >= TERRAIN_TEXTURE_COUNT) {
        return "m_baseTexture must lie between 0 and " + std::to_string(TERRAIN_TEXTURE_COUNT - 1);
    }
    if (m_compressionLevel < 1 || m_compressionLevel > 19) {
        return "m_compressionLevel must lie between 1 and 19";
    }
    return {};
}

} // namespace engine::terrain
