#pragma once
// A stand-in for the terrain library in render demos and tests: a signed distance field
// (negative in solid ground) meshed with surface nets into chunks for a TerrainRenderer, with
// the game's texture indices (0 untouched ground, 4 walls a dig exposed).
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class TerrainRenderer;
}

namespace engine::demo {

struct DemoGroundSettings {
    Vec3 min{-16.0f, -14.0f, -12.0f}; // metres, the meshed box
    Vec3 max{16.0f, 3.0f, 36.0f};
    float voxel = 0.25f;              // metres
    float chunk = 8.0f;               // metres per chunk side
};

// field(p): metres-like, negative inside ground. dugness(p): 0..1, how much of the surface
// at p a dig exposed (texture index 4 over index 0).
using Field = std::function<float(const Vec3&)>;

// Meshes `field` chunk by chunk into `out`; returns the number of triangles.
int MeshGround(const DemoGroundSettings& settings, const Field& field, const Field& dugness, TerrainRenderer& out);

} // namespace engine::demo
