#pragma once
// The level's ground before any dig: solid below a gently rolling surface. Heights are
// computed once per sample column; values are quantised the same way as stored samples.

#include "engine/terrain/TerrainSettings.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::terrain::internal {

class BaseShape {
public:
    // `voxelCounts` are the world's samples along x and z; columns are kept for a margin
    // around them so that chunk borders outside the world read the same shape.
    BaseShape(const TerrainSettings& settings, int voxelsX, int voxelsZ, int margin);

    // Surface height of column (gx, gz), metres.
    [[nodiscard]] float Height(int gx, int gz) const {
        return _heights[static_cast<std::size_t>(_Column(gx, gz))];
    }
    [[nodiscard]] std::int16_t Value(int gx, int gy, int gz) const {
        return Quantise(_worldMinY + static_cast<float>(gy) * _voxelSize - Height(gx, gz));
    }
    [[nodiscard]] std::int16_t Quantise(float metres) const;
    // Lowest and highest surface over columns [x0, x1] x [z0, z1].
    void HeightRange(int x0, int x1, int z0, int z1, float& low, float& high) const;

    [[nodiscard]] float scale() const { return _scale; } // field units per metre

private:
    [[nodiscard]] int _Column(int gx, int gz) const;

    float _voxelSize;
    float _worldMinY;
    float _scale;
    int _margin;
    int _stride;
    int _columnsX;
    int _columnsZ;
    std::vector<float> _heights;
};

} // namespace engine::terrain::internal
