#pragma once
// The chunk mesher: naive surface nets over a padded block of samples, as a pure function.
// One vertex per cell that the surface crosses (the mean of its edge crossings), normals from
// the trilinear gradient, texture weights interpolated along the crossed edges, and one quad
// per crossed sample edge. A chunk of n^3 cells reads (n + 2)^3 samples: its cells plus one
// more layer on the upper sides, whose vertices the chunk above computes identically. Each
// crossed edge belongs to exactly one chunk (the one holding the lowest of its four cells),
// so neighbouring meshes meet without gaps or overlaps.

#include "engine/terrain/ChunkMesh.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::terrain::internal {

struct MeshInput {
    const std::int16_t* m_field = nullptr;     // (n + 2)^3 samples, x fastest; < 0 is solid
    const std::uint16_t* m_material = nullptr; // same layout
    int m_n = 32;
    glm::ivec3 m_sampleOrigin{0}; // global index of sample (0, 0, 0)
    glm::vec3 m_worldMin{0.0f};   // world position of global sample (0, 0, 0)
    float m_voxelSize = 0.25f;
};

// Reused between calls so meshing allocates nothing once warmed up.
struct MeshScratch {
    std::vector<std::uint64_t> m_rows; // sign bits of each sample row
    std::vector<std::int32_t> m_ring;  // vertex index of each cell, two z slices
    std::vector<std::uint8_t> m_hole;  // per vertex
};

// Replaces `out` with the chunk's mesh.
void BuildSurfaceNetsMesh(const MeshInput& in, MeshScratch& scratch, ChunkMesh& out);

} // namespace engine::terrain::internal
