#pragma once
// Trilinear interpolation inside one cell of samples. The field queries and the mesher both
// take their normals from TrilinearGradient, so that a query at a mesh vertex gives that
// vertex's normal: ray hits, ore placement and lighting all see the same ground.
//
// Corner q of the cell sits at (q & 1, (q >> 1) & 1, (q >> 2) & 1); (u, v, w) is the point
// inside the cell in cell units, 0..1 on each axis.

#include <glm/vec3.hpp>

namespace engine::terrain::internal {

[[nodiscard]] inline float TrilinearValue(const float* c, float u, float v, float w) {
    auto lerp = [](float a, float b, float s) { return a + (b - a) * s; };
    const float x00 = lerp(c[0], c[1], u);
    const float x10 = lerp(c[2], c[3], u);
    const float x01 = lerp(c[4], c[5], u);
    const float x11 = lerp(c[6], c[7], u);
    return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
}

// Field units per cell unit; points towards larger values (open air).
[[nodiscard]] inline glm::vec3 TrilinearGradient(const float* c, float u, float v, float w) {
    const float gx = (1 - v) * (1 - w) * (c[1] - c[0]) + v * (1 - w) * (c[3] - c[2]) +
                     (1 - v) * w * (c[5] - c[4]) + v * w * (c[7] - c[6]);
    const float gy = (1 - u) * (1 - w) * (c[2] - c[0]) + u * (1 - w) * (c[3] - c[1]) +
                     (1 - u) * w * (c[6] - c[4]) + u * w * (c[7] - c[5]);
    const float gz = (1 - u) * (1 - v) * (c[4] - c[0]) + u * (1 - v) * (c[5] - c[1]) +
                     (1 - u) * v * (c[6] - c[2]) + u * v * (c[7] - c[3]);
    return {gx, gy, gz};
}

} // namespace engine::terrain::internal
