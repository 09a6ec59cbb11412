#pragma once
// One chunk's collision triangles as the navigation build reads them. Made on the main thread
// at the hand-over and never changed afterwards, so tile rebuilds running on workers share it
// through a shared_ptr while the main thread replaces the chunk's entry.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

namespace engine::nav::internal {

struct Bounds {
    glm::vec3 m_min{1e30f};
    glm::vec3 m_max{-1e30f};

    [[nodiscard]] bool Empty() const { return m_min.x > m_max.x; }
    void Add(glm::vec3 p);
    void Add(const Bounds& b);
    // Overlap of the two boxes in x and z, edges included.
    [[nodiscard]] bool OverlapsXZ(const Bounds& b) const {
        return !Empty() && !b.Empty() && m_min.x <= b.m_max.x && b.m_min.x <= m_max.x &&
               m_min.z <= b.m_max.z && b.m_min.z <= m_max.z;
    }
};

struct ChunkTriangles {
    std::vector<float> m_vertices; // x, y, z per vertex, metres
    std::vector<int> m_indices;    // three per triangle (Recast reads int indices)
    Bounds m_bounds;

    [[nodiscard]] int VertexCount() const { return static_cast<int>(m_vertices.size() / 3); }
    [[nodiscard]] int TriangleCount() const { return static_cast<int>(m_indices.size() / 3); }
};

using ChunkTrianglesPtr = std::shared_ptr<const ChunkTriangles>;

// Keeps released triangle buffers for the next copies, so that a hand-over writes into
// memory that is already mapped instead of faulting in fresh pages. Main thread only: every
// reference to the buffers it hands out must be dropped there (the navigation mesh clears its
// jobs' references when it applies or discards them), and before the pool goes.
class ChunkTrianglesPool {
public:
    ChunkTrianglesPool() = default;
    ChunkTrianglesPool(const ChunkTrianglesPool&) = delete;
    ChunkTrianglesPool& operator=(const ChunkTrianglesPool&) = delete;
    ~ChunkTrianglesPool();

    // Copies a terrain collision mesh whose vertices all lie in `box`; null for a mesh
    // without triangles.
    ChunkTrianglesPtr Copy(std::span<const glm::vec3> positions,
                           std::span<const std::uint32_t> indices, const Bounds& box);

private:
    static constexpr std::size_t KEPT = 64;
    std::vector<ChunkTriangles*> _free;
};

// Box around the triangles themselves.
Bounds TriangleBounds(const ChunkTriangles& mesh);

} // namespace engine::nav::internal
