#include "engine/terrain/internal/SurfaceNets.h"

#include "engine/terrain/internal/Material.h"

#include <array>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::terrain::internal {
namespace {

// Corner c of a cell sits at (c & 1, (c >> 1) & 1, (c >> 2) & 1).
struct EdgeInfo {
    std::uint8_t m_a;
    std::uint8_t m_b;
};
constexpr std::array<EdgeInfo, 12> kEdges = {{
    {0, 1}, {2, 3}, {4, 5}, {6, 7},  // along x
    {0, 2}, {1, 3}, {4, 6}, {5, 7},  // along y
    {0, 4}, {1, 5}, {2, 6}, {3, 7},  // along z
}};

constexpr std::array<std::uint16_t, 256> MakeEdgeTable() {
    std::array<std::uint16_t, 256> table{};
    for (int mask = 0; mask < 256; ++mask) {
        std::uint16_t edges = 0;
        for (int e = 0; e < 12; ++e) {
            const int a = (mask >> kEdges[static_cast<std::size_t>(e)].m_a) & 1;
            const int b = (mask >> kEdges[static_cast<std::size_t>(e)].m_b) & 1;
            if (a != b) {
                edges = static_cast<std::uint16_t>(edges | (1u << e));
            }
        }
        table[static_cast<std::size_t>(mask)] = edges;
    }
    return table;
}
constexpr std::array<std::uint16_t, 256> kEdgeTable = MakeEdgeTable();

inline std::uint64_t SignRow(const std::int16_t* row, int count) {
    std::uint64_t bits = 0;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= count; x += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 8));
        // Saturating pack keeps each sign; movemask gathers the 16 sign bits.
        const auto m = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
        bits |= static_cast<std::uint64_t>(m) << x;
    }
#endif
    for (; x < count; ++x) {
        bits |= static_cast<std::uint64_t>(row[x] < 0) << x;
    }
    return bits;
}

} // namespace

void BuildSurfaceNetsMesh(const MeshInput& in, MeshScratch& scratch, ChunkMesh& out) {
    out.Clear();
    const int n = in.m_n;
    const int p = n + 2;
    const int pp = p * p;
    const int cells = n + 1;  // cells per axis whose vertices this chunk computes
    const std::int16_t* f = in.m_field;

    scratch.m_rows.resize(static_cast<std::size_t>(pp));
    for (int z = 0; z < p; ++z) {
        for (int y = 0; y < p; ++y) {
            scratch.m_rows[static_cast<std::size_t>(y + p * z)] = SignRow(f + (y + p * z) * p, p);
        }
    }
    scratch.m_ring.resize(static_cast<std::size_t>(2 * pp));
    scratch.m_hole.clear();

    const std::uint64_t cellMask = (std::uint64_t{1} << cells) - 1;
    const float vs = in.m_voxelSize;
    const std::uint64_t* rows = scratch.m_rows.data();
    std::int32_t* ring = scratch.m_ring.data();

    auto emitTriangle = [&](std::int32_t a, std::int32_t b, std::int32_t c) {
        const std::uint8_t* hole = scratch.m_hole.data();
        if (hole[a] + hole[b] + hole[c] >= 2) {
            return;
        }
        out.m_indices.push_back(static_cast<std::uint32_t>(a));
        out.m_indices.push_back(static_cast<std::uint32_t>(b));
        out.m_indices.push_back(static_cast<std::uint32_t>(c));
    };
    // Quad a-b-c-d wound counter-clockwise around the normal when `solidLow`; reversed otherwise.
    auto emitQuad = [&](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, bool solidLow) {
        if (solidLow) {
            emitTriangle(a, b, c);
            emitTriangle(a, c, d);
        } else {
            emitTriangle(a, c, b);
            emitTriangle(a, d, c);
        }
    };

    for (int k = 0; k < cells; ++k) {
        std::int32_t* slice = ring + (k & 1) * pp;
        const std::int32_t* below = ring + ((k + 1) & 1) * pp;
        for (int j = 0; j < cells; ++j) {
            const std::uint64_t r00 = rows[j + p * k];
            const std::uint64_t r10 = rows[j + 1 + p * k];
            const std::uint64_t r01 = rows[j + p * (k + 1)];
            const std::uint64_t r11 = rows[j + 1 + p * (k + 1)];
            const std::uint64_t all = r00 & r10 & r01 & r11;
            const std::uint64_t any = r00 | r10 | r01 | r11;
            std::uint64_t mixed = (any | (any >> 1)) & ~(all & (all >> 1)) & cellMask;
            while (mixed != 0) {
                const int i = std::countr_zero(mixed);
                mixed &= mixed - 1;

                const int s0 = i + p * (j + p * k);
                const std::array<int, 8> offsets = {0, 1, p, p + 1, pp, pp + 1, pp + p, pp + p + 1};
                float c[8];
                for (int q = 0; q < 8; ++q) {
                    c[q] = static_cast<float>(f[s0 + offsets[static_cast<std::size_t>(q)]]);
                }
                const unsigned mask = static_cast<unsigned>(((r00 >> i) & 3) | (((r10 >> i) & 3) << 2) |
                                                            (((r01 >> i) & 3) << 4) | (((r11 >> i) & 3) << 6));
                unsigned edges = kEdgeTable[mask];

                const std::uint16_t* m = in.m_material + s0;
                const std::uint16_t m0 = m[0];
                const bool oneMaterial = m[1] == m0 && m[p] == m0 && m[p + 1] == m0 && m[pp] == m0 &&
                                         m[pp + 1] == m0 && m[pp + p] == m0 && m[pp + p + 1] == m0;
                float weights[kTerrainTextureCount] = {};
                float hole = 0.0f;

                float sum[3] = {0.0f, 0.0f, 0.0f};
                int count = 0;
                while (edges != 0) {
                    const int e = std::countr_zero(edges);
                    edges &= edges - 1;
                    const EdgeInfo edge = kEdges[static_cast<std::size_t>(e)];
                    const float va = c[edge.m_a];
                    const float t = va / (va - c[edge.m_b]);
                    const int axis = e >> 2;
                    sum[0] += static_cast<float>(edge.m_a & 1);
                    sum[1] += static_cast<float>((edge.m_a >> 1) & 1);
                    sum[2] += static_cast<float>((edge.m_a >> 2) & 1);
                    sum[axis] += t;
                    ++count;
                    if (!oneMaterial) {
                        const std::uint16_t ma = m[offsets[edge.m_a]];
                        const std::uint16_t mb = m[offsets[edge.m_b]];
                        AccumulateWeights(ma, 1.0f - t, weights, hole);
                        AccumulateWeights(mb, t, weights, hole);
                    }
                }
                const float inv = 1.0f / static_cast<float>(count);
                const float u = sum[0] * inv;
                const float v = sum[1] * inv;
                const float w = sum[2] * inv;
                if (oneMaterial) {
                    AccumulateWeights(m0, 1.0f, weights, hole);
                } else {
                    for (float& x : weights) {
                        x *= inv;
                    }
                    hole *= inv;
                }

                const float gx = (1 - v) * (1 - w) * (c[1] - c[0]) + v * (1 - w) * (c[3] - c[2]) +
                                 (1 - v) * w * (c[5] - c[4]) + v * w * (c[7] - c[6]);
                const float gy = (1 - u) * (1 - w) * (c[2] - c[0]) + u * (1 - w) * (c[3] - c[1]) +
                                 (1 - u) * w * (c[6] - c[4]) + u * w * (c[7] - c[5]);
                const float gz = (1 - u) * (1 - v) * (c[4] - c[0]) + u * (1 - v) * (c[5] - c[1]) +
                                 (1 - u) * v * (c[6] - c[2]) + u * v * (c[7] - c[3]);
                const float len2 = gx * gx + gy * gy + gz * gz;
                glm::vec3 normal{0.0f, 1.0f, 0.0f};
                if (len2 > 0.0f) {
                    const float il = 1.0f / std::sqrt(len2);
                    normal = {gx * il, gy * il, gz * il};
                }

                const auto index = static_cast<std::int32_t>(out.m_positions.size());
                slice[j * p + i] = index;
                // Global integer coordinates first, so both chunks of a seam compute the same bits.
                out.m_positions.emplace_back(
                    in.m_worldMin.x + (static_cast<float>(in.m_sampleOrigin.x + i) + u) * vs,
                    in.m_worldMin.y + (static_cast<float>(in.m_sampleOrigin.y + j) + v) * vs,
                    in.m_worldMin.z + (static_cast<float>(in.m_sampleOrigin.z + k) + w) * vs);
                out.m_normals.push_back(normal);
                float total = 0.0f;
                for (float x : weights) {
                    total += x;
                }
                TextureWeights packed{};
                if (total > 0.0f) {
                    const float scale = 255.0f / total;
                    for (int t = 0; t < kTerrainTextureCount; ++t) {
                        packed[static_cast<std::size_t>(t)] =
                            static_cast<std::uint8_t>(weights[t] * scale + 0.5f);
                    }
                }
                out.m_textureWeights.push_back(packed);
                scratch.m_hole.push_back(hole >= 0.5f ? 1 : 0);

                // Quads of the three sample edges leaving this cell's lowest corner; this cell
                // is the highest of the four around each, so the other three exist already.
                const bool solid0 = (mask & 1u) != 0;
                if (i < n && j >= 1 && k >= 1 && solid0 != ((mask >> 1) & 1u)) {
                    emitQuad(below[(j - 1) * p + i], below[j * p + i], slice[j * p + i],
                             slice[(j - 1) * p + i], solid0);
                }
                if (j < n && i >= 1 && k >= 1 && solid0 != ((mask >> 2) & 1u)) {
                    emitQuad(below[j * p + i - 1], slice[j * p + i - 1], slice[j * p + i],
                             below[j * p + i], solid0);
                }
                if (k < n && i >= 1 && j >= 1 && solid0 != ((mask >> 4) & 1u)) {
                    emitQuad(slice[(j - 1) * p + i - 1], slice[(j - 1) * p + i], slice[j * p + i],
                             slice[j * p + i - 1], solid0);
                }
            }
        }
    }
}

} // namespace engine::terrain::internal
