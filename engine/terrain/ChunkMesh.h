#pragma once
// Plain mesh data the terrain hands to its sinks; no graphics or physics types.
//
// Conventions: positions are world-space metres; normals are unit vectors pointing out of
// the ground into the air; triangles are listed as index triples wound so that
// cross(b - a, c - a) points along the normal (counter-clockwise seen from the air in the
// ordinary right-handed sense of the raw coordinates; a renderer that flips z for its view
// must flip the winding too). Vertices are shared within a chunk. Vertices on a chunk seam
// are bit-identical in both chunks, so welded meshes are watertight.

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine::terrain {

// Number of terrain textures; texture indices of requests are 0 .. TERRAIN_TEXTURE_COUNT - 1.
inline constexpr int TERRAIN_TEXTURE_COUNT = 8;

// Per-vertex weights of the terrain textures, 0..255, summing to 255 (give or take rounding).
using TextureWeights = std::array<std::uint8_t, TERRAIN_TEXTURE_COUNT>;

struct ChunkMesh {
    std::vector<glm::vec3> m_positions;
    std::vector<glm::vec3> m_normals;
    std::vector<TextureWeights> m_textureWeights;
    std::vector<std::uint32_t> m_indices; // three per triangle

    void Clear() {
        m_positions.clear();
        m_normals.clear();
        m_textureWeights.clear();
        m_indices.clear();
    }
    [[nodiscard]] bool Empty() const { return m_indices.empty(); }
};

// The collision mesh of a chunk: the same triangles without normals and weights.
struct CollisionMeshView {
    std::span<const glm::vec3> m_positions;
    std::span<const std::uint32_t> m_indices;
};

// Hashes of the arrays' bytes, for checking that two runs built bit-identical meshes.
[[nodiscard]] std::uint64_t MeshHash(const ChunkMesh& mesh);
[[nodiscard]] std::uint64_t MeshHash(const CollisionMeshView& mesh);

} // namespace engine::terrain
