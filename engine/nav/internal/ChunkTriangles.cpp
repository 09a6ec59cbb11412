#include "engine/nav/internal/ChunkTriangles.h"

#include <glm/common.hpp>

namespace engine::nav::internal {

void Bounds::Add(glm::vec3 p) {
    m_min = glm::min(m_min, p);
    m_max = glm::max(m_max, p);
}

void Bounds::Add(const Bounds& b) {
    if (!b.Empty()) {
        Add(b.m_min);
        Add(b.m_max);
    }
}

ChunkTrianglesPtr CopyChunkTriangles(std::span<const glm::vec3> positions,
                                     std::span<const std::uint32_t> indices) {
    if (indices.size() < 3) {
        return nullptr;
    }
    auto copy = std::make_shared<ChunkTriangles>();
    copy->m_vertices.resize(positions.size() * 3);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        copy->m_vertices[i * 3] = positions[i].x;
        copy->m_vertices[i * 3 + 1] = positions[i].y;
        copy->m_vertices[i * 3 + 2] = positions[i].z;
        copy->m_bounds.Add(positions[i]);
    }
    copy->m_indices.assign(indices.begin(),
                           indices.begin() + static_cast<std::ptrdiff_t>(indices.size() / 3 * 3));
    return copy;
}

} // namespace engine::nav::internal
