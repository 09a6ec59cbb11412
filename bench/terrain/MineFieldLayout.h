#pragma once
// The spheres carved into the benchmarks' mine-like test field. The terrain benchmark carves
// them straight into a voxel field; the physics benchmark digs them through Terrain::Dig, so
// both measure the same ground: tunnels of overlapping spheres and caves inside a cube of
// `chunksPerAxis` chunks whose top face is the ground surface at y = 0, starting at x = z = 0.

#include "engine/terrain/TerrainSettings.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine::terrain::bench {

struct MineSphere {
    glm::vec3 m_centre{0.0f};
    float m_radius = 0.0f; // metres
    int m_textureIndex = 0;
    bool m_cave = false; // a cave rather than a tunnel segment
};

// Default settings with the whole world box diggable.
TerrainSettings MineFieldSettings();

// In carving order, from a fixed seed.
std::vector<MineSphere> MineFieldLayout(const TerrainSettings& settings, int chunksPerAxis);

} // namespace engine::terrain::bench
