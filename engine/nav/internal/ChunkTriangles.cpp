/*
 * Copies chunk meshes into recycled buffers and measures boxes around points and triangles. Copy
 * takes a buffer from the free list or allocates one, and the shared pointer's deleter returns it
 * there once the last reference drops. The list has no lock.
 */
#include "engine/nav/internal/ChunkTriangles.h"

#include <cstring>
#include <glm/common.hpp>

namespace engine::nav::internal {

void Bounds::Add(glm::vec3 p) {
    m_min = glm::min(m_min, p);
    m_max = glm::max(m_max, p);
}

void Bounds::Add(const Bounds& b) {
    // An empty box holds inverted corners (1e30, -1e30); adding them would stretch this one over
    // everything.
    if (!b.Empty()) {
        Add(b.m_min);
        Add(b.m_max);
    }
}

ChunkTrianglesPool::~ChunkTrianglesPool() {
    for (ChunkTriangles* buffer : _free) {
        delete buffer;
    }
}

ChunkTrianglesPtr ChunkTrianglesPool::Copy(std::span<const glm::vec3> positions,
                                           std::span<const std::uint32_t> indices,
                                           const Bounds& box) {
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    if (indices.size() < 3) {
        return nullptr;
    }
    ChunkTriangles* buffer = nullptr;
    if (_free.empty()) {
        buffer = new ChunkTriangles();
    } else {
        buffer = _free.back();
        _free.pop_back();
    }
    // Plain copies only: this runs inside the terrain's hand-over, on the main thread.
    buffer->m_vertices.resize(positions.size() * 3);
    std::memcpy(buffer->m_vertices.data(), positions.data(), positions.size_bytes());
    // Drops an incomplete last triangle: 8 indices keep 6.
    buffer->m_indices.assign(indices.begin(),
                             indices.begin() + static_cast<std::ptrdiff_t>(indices.size() / 3 * 3));
    buffer->m_bounds = box;
    return ChunkTrianglesPtr(buffer, [this](const ChunkTriangles* released) {
        auto* back = const_cast<ChunkTriangles*>(released);
        // A returned buffer keeps its vectors' capacity, so KEPT limits the memory held idle.
        if (_free.size() < KEPT) {
            _free.push_back(back);
        } else {
            delete back;
        }
    });
}

// Counts only vertices that an index uses, so it can be tighter than m_bounds.
Bounds TriangleBounds(const ChunkTriangles& mesh) {
    Bounds b;
    for (int index : mesh.m_indices) {
        const float* v = &mesh.m_vertices[static_cast<std::size_t>(index) * 3];
        b.Add(glm::vec3(v[0], v[1], v[2]));
    }
    return b;
}

} // namespace engine::nav::internal
