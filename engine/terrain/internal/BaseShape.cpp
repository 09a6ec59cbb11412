/*
 * Computes the ground before any dig as one surface height per sample column, and turns signed
 * distances in metres into stored field units. The constructor fills the height table once, margin
 * columns included; later lookups clamp into that table and change nothing.
 */
#include "engine/terrain/internal/BaseShape.h"

#include "engine/terrain/internal/FieldFormat.h"

#include <algorithm>
#include <cmath>

namespace engine::terrain::internal {

BaseShape::BaseShape(const TerrainSettings& settings, int voxelsX, int voxelsZ, int margin)
    : _voxelSize(settings.m_voxelSize), _worldMinY(settings.m_worldMin.y),
      _scale(static_cast<float>(FIELD_MAX) / settings.m_band), _margin(margin),
      _stride(voxelsX + 2 * margin), _columnsX(voxelsX + 2 * margin),
      _columnsZ(voxelsZ + 2 * margin) {
    _heights.resize(static_cast<std::size_t>(_columnsX) * static_cast<std::size_t>(_columnsZ));
    constexpr float TWO_PI = 6.28318530718f;
    const float l = std::max(settings.m_reliefWavelength, 1e-3f);
    const float amp = settings.m_reliefAmplitude;
    for (int iz = 0; iz < _columnsZ; ++iz) {
        for (int ix = 0; ix < _columnsX; ++ix) {
            const float x = settings.m_worldMin.x + static_cast<float>(ix - margin) * _voxelSize;
            const float z = settings.m_worldMin.z + static_cast<float>(iz - margin) * _voxelSize;
            // Three incommensurate waves: rolling ground with no visible repetition.
            const float relief =
                0.55f * std::sin(TWO_PI * x / l) * std::cos(TWO_PI * z / (0.77f * l)) +
                0.30f * std::sin(TWO_PI * (x + 0.6f * z) / (0.53f * l) + 1.3f) +
                0.15f * std::cos(TWO_PI * (0.8f * x - z) / (0.31f * l) + 0.4f);
            // The three wave weights add up to 1, so the relief stays within the amplitude: by
            // default the surface lies between -0.4 and 0.4 m.
            _heights[static_cast<std::size_t>(iz * _stride + ix)] =
                settings.m_surfaceHeight + amp * relief;
        }
    }
}

// Clamping before the cast keeps the result within +-32767, so int16 cannot overflow. With a 1 m
// band, -0.25 m scales to -8191.75 and is stored as -8192.
std::int16_t BaseShape::Quantise(float metres) const {
    const float q =
        std::clamp(metres * _scale, -static_cast<float>(FIELD_MAX), static_cast<float>(FIELD_MAX));
    return static_cast<std::int16_t>(RoundToInt(q));
}

// Columns beyond the margin read the nearest border column: with a margin of 1, gx = -5 gives ix =
// 0.
int BaseShape::_Column(int gx, int gz) const {
    const int ix = std::clamp(gx + _margin, 0, _columnsX - 1);
    const int iz = std::clamp(gz + _margin, 0, _columnsZ - 1);
    return iz * _stride + ix;
}

void BaseShape::HeightRange(int x0, int x1, int z0, int z1, float& low, float& high) const {
    low = Height(x0, z0);
    high = low;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const float h = Height(x, z);
            low = std::min(low, h);
            high = std::max(high, h);
        }
    }
}

} // namespace engine::terrain::internal
