#include "engine/nav/internal/MeshDiff.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace engine::nav::internal {
namespace {

using Corner = std::array<std::uint32_t, 3>;

Corner CornerBits(const ChunkTriangles& mesh, int vertex) {
    Corner c;
    std::memcpy(c.data(), &mesh.m_vertices[static_cast<std::size_t>(vertex) * 3], sizeof(c));
    return c;
}

// 64-bit key of a triangle, the same whatever order its corners are listed in. Two
// different triangles sharing a key (odds about 2^-50 per pair in a chunk) would hide a
// change of one of them; the tile would then wait for the next change near it.
std::uint64_t TriangleKey(const ChunkTriangles& mesh, int triangle) {
    const std::size_t t = static_cast<std::size_t>(triangle) * 3;
    std::array<Corner, 3> corners{CornerBits(mesh, mesh.m_indices[t]),
                                  CornerBits(mesh, mesh.m_indices[t + 1]),
                                  CornerBits(mesh, mesh.m_indices[t + 2])};
    std::sort(corners.begin(), corners.end());
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (const Corner& c : corners) {
        for (std::uint32_t word : c) {
            h ^= word;
            h *= 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        }
    }
    return h == 0 ? 1 : h; // 0 marks an empty slot
}

void AddTriangle(Bounds& bounds, const ChunkTriangles& mesh, int triangle) {
    const std::size_t t = static_cast<std::size_t>(triangle) * 3;
    for (std::size_t k = 0; k < 3; ++k) {
        const float* v = &mesh.m_vertices[static_cast<std::size_t>(mesh.m_indices[t + k]) * 3];
        bounds.Add(glm::vec3(v[0], v[1], v[2]));
    }
}

} // namespace

Bounds ChangedBounds(const ChunkTriangles* before, const ChunkTriangles* after,
                     std::vector<std::uint64_t>& scratch) {
    Bounds changed;
    if (before == nullptr || before->TriangleCount() == 0) {
        if (after != nullptr) {
            changed = TriangleBounds(*after);
        }
        return changed;
    }
    if (after == nullptr || after->TriangleCount() == 0) {
        return TriangleBounds(*before);
    }
    // Open addressing over the old triangles: a key slot and a count slot per entry, so a
    // triangle listed twice must also come back twice. The old keys are kept after the table
    // for the last pass.
    const auto oldCount = static_cast<std::size_t>(before->TriangleCount());
    const std::size_t capacity = std::bit_ceil(oldCount * 2);
    const std::size_t mask = capacity - 1;
    scratch.assign(capacity * 2 + oldCount, 0);
    std::uint64_t* oldKeys = scratch.data() + capacity * 2;
    auto slotOf = [&](std::uint64_t key) {
        std::size_t slot = static_cast<std::size_t>(key ^ (key >> 29)) & mask;
        while (scratch[slot * 2] != 0 && scratch[slot * 2] != key) {
            slot = (slot + 1) & mask;
        }
        return slot;
    };
    for (int t = 0; t < before->TriangleCount(); ++t) {
        const std::uint64_t key = TriangleKey(*before, t);
        oldKeys[t] = key;
        const std::size_t slot = slotOf(key);
        scratch[slot * 2] = key;
        ++scratch[slot * 2 + 1];
    }
    for (int t = 0; t < after->TriangleCount(); ++t) {
        const std::uint64_t key = TriangleKey(*after, t);
        const std::size_t slot = slotOf(key);
        if (scratch[slot * 2] == key && scratch[slot * 2 + 1] > 0) {
            --scratch[slot * 2 + 1];
        } else {
            AddTriangle(changed, *after, t);
        }
    }
    // Whatever old triangles were not matched are gone; the box must cover them too.
    for (int t = 0; t < before->TriangleCount(); ++t) {
        const std::size_t slot = slotOf(oldKeys[t]);
        if (scratch[slot * 2 + 1] > 0) {
            --scratch[slot * 2 + 1];
            AddTriangle(changed, *before, t);
        }
    }
    return changed;
}

} // namespace engine::nav::internal
