/*
 * Builds a chunk's surface mesh from its signed field: one vertex in each cell that the surface
 * passes through, and one quad around each sample edge whose ends differ in sign. Signs are first
 * packed into 64-bit rows, which let a first pass find mixed cells and count the output. A second
 * pass walks the same cells, solves position, normal and texture weights, and joins the vertices
 * of the current and previous cell layers. Both passes must select the same cells and edges,
 * because the second writes through raw pointers into arrays sized by the first.
 */
#include "engine/terrain/internal/SurfaceNets.h"

#include "engine/terrain/internal/Material.h"
#include "engine/terrain/internal/Trilinear.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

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
// The grouping by axis, four edges each, is relied on elsewhere: MakeEdgeGeometry takes the axis
// as e >> 2. Within an edge the lower corner comes first, so a crossing fraction is measured from
// m_a.
constexpr std::array<EdgeInfo, 12> EDGES = {{
    {0, 1},
    {2, 3},
    {4, 5},
    {6, 7}, // along x
    {0, 2},
    {1, 3},
    {4, 6},
    {5, 7}, // along y
    {0, 4},
    {1, 5},
    {2, 6},
    {3, 7}, // along z
}};

// Bit e of an entry is set when edge e joins a solid and an air corner. For mask 1, only corner 0
// is solid, so its edges 0, 4 and 8 are crossed and the entry is 0x111.
constexpr std::array<std::uint16_t, 256> MakeEdgeTable() {
    std::array<std::uint16_t, 256> table{};
    for (int mask = 0; mask < 256; ++mask) {
        std::uint16_t edges = 0;
        for (int e = 0; e < 12; ++e) {
            const int a = (mask >> EDGES[static_cast<std::size_t>(e)].m_a) & 1;
            const int b = (mask >> EDGES[static_cast<std::size_t>(e)].m_b) & 1;
            if (a != b) {
                edges = static_cast<std::uint16_t>(edges | (1u << e));
            }
        }
        table[static_cast<std::size_t>(mask)] = edges;
    }
    return table;
}
constexpr std::array<std::uint16_t, 256> EDGE_TABLE = MakeEdgeTable();

// Where each edge starts inside the cell and which axis it runs along, as floats, so that
// summing crossings stays in registers.
struct EdgeGeometry {
    float m_x, m_y, m_z;    // start corner
    float m_dx, m_dy, m_dz; // unit step along the edge
};
// Edge 5 joins corners 1 and 3, for example: it starts at (1, 0, 0) and, as 5 >> 2 is 1, runs
// along y.
constexpr std::array<EdgeGeometry, 12> MakeEdgeGeometry() {
    std::array<EdgeGeometry, 12> g{};
    for (std::size_t e = 0; e < 12; ++e) {
        const int a = EDGES[e].m_a;
        const int axis = static_cast<int>(e) >> 2;
        g[e] = {static_cast<float>(a & 1),        static_cast<float>((a >> 1) & 1),
                static_cast<float>((a >> 2) & 1), axis == 0 ? 1.0f : 0.0f,
                axis == 1 ? 1.0f : 0.0f,          axis == 2 ? 1.0f : 0.0f};
    }
    return g;
}
constexpr std::array<EdgeGeometry, 12> EDGE_GEOMETRY = MakeEdgeGeometry();

// Baseline x86-64 has no popcount instruction, and the library fallback is a call.
inline int BitCount(std::uint64_t x) {
    // Adds neighbouring bits into pairs, then nibbles, then bytes; the multiplication sums the
    // eight bytes into the top one. The largest count, 64, fits in that byte.
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// Sets bit x when sample x is solid, that is negative; a sample of exactly 0 counts as air. The
// count must not exceed 64. A 34-sample row takes two blocks of 16 and leaves two samples for the
// scalar loop.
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

// Loads the 8 corner samples of a cell into c[] and places the cell's vertex at the mean of
// its edge crossings, (u, v, w) in cell units. Returns false for a cell with no crossing.
inline void SolveCell(const std::int16_t* f, const int* offsets, unsigned mask, float* c, float& u,
                      float& v, float& w) {
#if defined(__SSE2__)
    (void)mask;
    // Corners 2q and 2q + 1 are neighbours along x, so one 4-byte copy fetches both. memcpy is
    // used because the address need not be aligned for a 32-bit read.
    std::int32_t pairs[4];
    std::memcpy(&pairs[0], f, 4);
    std::memcpy(&pairs[1], f + offsets[2], 4);
    std::memcpy(&pairs[2], f + offsets[4], 4);
    std::memcpy(&pairs[3], f + offsets[6], 4);
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs));
    // Unpacking a register with itself puts each int16 in the upper half of a 32-bit lane, and the
    // arithmetic shift then brings it down with its sign extended.
    const __m128 c0123 = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(raw, raw), 16));
    const __m128 c4567 = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(raw, raw), 16));
    _mm_storeu_ps(c, c0123);
    _mm_storeu_ps(c + 4, c4567);

    // Edge starts (a) and ends (b), four edges per axis in each register.
    const __m128 xa = _mm_shuffle_ps(c0123, c4567, _MM_SHUFFLE(2, 0, 2, 0)); // c0 c2 c4 c6
    const __m128 xb = _mm_shuffle_ps(c0123, c4567, _MM_SHUFFLE(3, 1, 3, 1)); // c1 c3 c5 c7
    const __m128 ya = _mm_movelh_ps(c0123, c4567);                           // c0 c1 c4 c5
    const __m128 yb = _mm_movehl_ps(c4567, c0123);                           // c2 c3 c6 c7
    const __m128 za = c0123;
    const __m128 zb = c4567;
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    auto crossing = [&](__m128 a, __m128 b) {
        return _mm_xor_ps(_mm_cmplt_ps(a, zero), _mm_cmplt_ps(b, zero));
    };
    // The strict less-than matches SignRow, where 0 is air, so the crossings found here agree with
    // the sign masks that selected the cell.
    const __m128 mx = crossing(xa, xb);
    const __m128 my = crossing(ya, yb);
    const __m128 mz = crossing(za, zb);
    // Lanes without a crossing may divide by zero; the mask clears whatever came out.
    const __m128 tx = _mm_and_ps(_mm_div_ps(xa, _mm_sub_ps(xa, xb)), mx);
    // The fraction a / (a - b) is where the line between both samples reaches 0: a = -8192 and b =
    // 24576 give -8192 / -32768 = 0.25. With differing signs the divisor cannot be 0 and the
    // result stays between 0 and 1.
    const __m128 ty = _mm_and_ps(_mm_div_ps(ya, _mm_sub_ps(ya, yb)), my);
    const __m128 tz = _mm_and_ps(_mm_div_ps(za, _mm_sub_ps(za, zb)), mz);
    const __m128 nx = _mm_and_ps(one, mx);
    const __m128 ny = _mm_and_ps(one, my);
    const __m128 nz = _mm_and_ps(one, mz);
    // Fixed coordinates of each edge's start corner: lanes alternate 0 1 0 1 and 0 0 1 1.
    const __m128 alt = _mm_set_ps(1.0f, 0.0f, 1.0f, 0.0f);
    const __m128 pair = _mm_set_ps(1.0f, 1.0f, 0.0f, 0.0f);
    // Each crossing adds its fraction along its own axis and its start corner's fixed coordinates
    // on the other two. Multiplying by nx, ny or nz, which are 1 or 0 per lane, leaves out edges
    // without a crossing.
    __m128 su = _mm_add_ps(tx, _mm_add_ps(_mm_mul_ps(ny, alt), _mm_mul_ps(nz, alt)));
    __m128 sv = _mm_add_ps(ty, _mm_add_ps(_mm_mul_ps(nx, alt), _mm_mul_ps(nz, pair)));
    __m128 sw = _mm_add_ps(tz, _mm_add_ps(_mm_mul_ps(nx, pair), _mm_mul_ps(ny, pair)));
    __m128 sn = _mm_add_ps(nx, _mm_add_ps(ny, nz));
    // After the transpose, adding the four registers sums all lanes at once: total holds the x, y
    // and z sums and, last, the number of crossings.
    _MM_TRANSPOSE4_PS(su, sv, sw, sn);
    const __m128 total = _mm_add_ps(_mm_add_ps(su, sv), _mm_add_ps(sw, sn));
    float out[4];
    _mm_storeu_ps(out, total);
    // The cell must have at least one crossing, or this divides by zero; the caller passes only
    // cells whose corners differ in sign. If corner 0 alone is solid and its three edges cross at
    // 0.25, the sums are 0.25 each, the count is 3 and the vertex lands at about 0.083 on each
    // axis.
    const float inv = 1.0f / out[3];
    u = out[0] * inv;
    v = out[1] * inv;
    w = out[2] * inv;
#else
    for (int q = 0; q < 8; ++q) {
        c[q] = static_cast<float>(f[offsets[q]]);
    }
    unsigned edges = EDGE_TABLE[mask];
    float sx = 0.0f;
    float sy = 0.0f;
    float sz = 0.0f;
    int count = 0;
    while (edges != 0) {
        const int e = std::countr_zero(edges);
        // Clears the lowest set bit, so the loop runs once per crossed edge.
        edges &= edges - 1;
        const EdgeInfo edge = EDGES[static_cast<std::size_t>(e)];
        const EdgeGeometry& g = EDGE_GEOMETRY[static_cast<std::size_t>(e)];
        const float va = c[edge.m_a];
        const float t = va / (va - c[edge.m_b]);
        sx += g.m_x + t * g.m_dx;
        sy += g.m_y + t * g.m_dy;
        sz += g.m_z + t * g.m_dz;
        ++count;
    }
    const float inv = 1.0f / static_cast<float>(count);
    u = sx * inv;
    v = sy * inv;
    w = sz * inv;
#endif
}

} // namespace

// The input holds n + 2 samples per axis, x running fastest, then y, then z. Cells 0 to n get
// vertices, but quads are made only for edges that start at 0 to n - 1 along their own axis and
// lie at 1 to n on the other two. Chunks spaced n samples apart thus produce each edge's quad
// once, while both compute the vertices of the cells they share.
void BuildSurfaceNetsMesh(const MeshInput& in, MeshScratch& scratch, ChunkMesh& out) {
    out.Clear();
    const int n = in.m_n;
    const int p = n + 2;
    const int pp = p * p;
    const int cells = n + 1; // cells per axis whose vertices this chunk computes
    const std::int16_t* f = in.m_field;

    scratch.m_rows.resize(static_cast<std::size_t>(pp));
    std::uint64_t* rows = scratch.m_rows.data();
    for (int z = 0; z < p; ++z) {
        for (int y = 0; y < p; ++y) {
            rows[y + p * z] = SignRow(f + (y + p * z) * p, p);
        }
    }

    // Count vertices and owned crossed edges first, so the output is sized once and written
    // through plain pointers.
    const std::uint64_t cellMask = (std::uint64_t{1} << cells) - 1;
    const std::uint64_t lowMask = (std::uint64_t{1} << n) - 1;   // samples 0 .. n - 1
    const std::uint64_t highMask = cellMask & ~std::uint64_t{1}; // samples 1 .. n
    auto mixedCells = [&](int j, int k) {
        const std::uint64_t r00 = rows[j + p * k];
        const std::uint64_t r10 = rows[j + 1 + p * k];
        const std::uint64_t r01 = rows[j + p * (k + 1)];
        const std::uint64_t r11 = rows[j + 1 + p * (k + 1)];
        const std::uint64_t all = r00 & r10 & r01 & r11;
        const std::uint64_t any = r00 | r10 | r01 | r11;
        // Bit i stays set when the eight corners of cell i are neither all air nor all solid. If
        // all four rows are 0011, the first term is 0011 and the all-solid term 0001, leaving
        // 0010: only cell 1, between solid sample 1 and air sample 2, is mixed.
        return (any | (any >> 1)) & ~(all & (all >> 1)) & cellMask;
    };
    std::size_t vertexCount = 0;
    std::size_t edgeCount = 0;
    for (int k = 0; k < cells; ++k) {
        for (int j = 0; j < cells; ++j) {
            vertexCount += static_cast<std::size_t>(BitCount(mixedCells(j, k)));
            const std::uint64_t r = rows[j + p * k];
            // These bounds and the two masks mirror the conditions on i, j and k in front of the
            // emitQuad calls. Change them together, or the index array will be too small for what
            // is written.
            if (j >= 1 && k >= 1) {
                edgeCount += static_cast<std::size_t>(BitCount((r ^ (r >> 1)) & lowMask));
            }
            if (j < n && k >= 1) {
                edgeCount +=
                    static_cast<std::size_t>(BitCount((r ^ rows[j + 1 + p * k]) & highMask));
            }
            if (k < n && j >= 1) {
                edgeCount +=
                    static_cast<std::size_t>(BitCount((r ^ rows[j + p * (k + 1)]) & highMask));
            }
        }
    }
    // A crossed edge makes its cells mixed, so without vertices there are no triangles either.
    // This is the way out for chunks entirely in ground or air.
    if (vertexCount == 0) {
        return;
    }
    out.m_positions.resize(vertexCount);
    out.m_normals.resize(vertexCount);
    out.m_textureWeights.resize(vertexCount);
    out.m_indices.resize(edgeCount * 6);
    scratch.m_hole.resize(vertexCount);
    // Holds vertex indices for two layers of cells. Old entries need no clearing: a quad reads
    // only the four cells around a crossed edge, and these all contain that crossing and so have
    // been written in this call.
    scratch.m_ring.resize(static_cast<std::size_t>(2 * pp));

    glm::vec3* positions = out.m_positions.data();
    glm::vec3* normals = out.m_normals.data();
    TextureWeights* weightsOut = out.m_textureWeights.data();
    std::uint32_t* indices = out.m_indices.data();
    std::uint8_t* holes = scratch.m_hole.data();
    std::int32_t* ring = scratch.m_ring.data();
    std::int32_t next = 0;
    const float vs = in.m_voxelSize;
    const int offsets[8] = {0, 1, p, p + 1, pp, pp + 1, pp + p, pp + p + 1};

    auto emitTriangle = [&](std::int32_t a, std::int32_t b, std::int32_t c) {
        // A triangle with one hole corner is kept; two or three drop it. The write pointer moves
        // only for kept triangles, so the indices stay contiguous.
        if (holes[a] + holes[b] + holes[c] >= 2) {
            return;
        }
        indices[0] = static_cast<std::uint32_t>(a);
        indices[1] = static_cast<std::uint32_t>(b);
        indices[2] = static_cast<std::uint32_t>(c);
        indices += 3;
    };
    // Quad a-b-c-d wound counter-clockwise around the normal when `solidLow`; reversed otherwise.
    auto emitQuad = [&](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                        bool solidLow) {
        // Both windings split the quad along a-c; only the facing changes, so that the front looks
        // from solid towards air.
        if (solidLow) {
            emitTriangle(a, b, c);
            emitTriangle(a, c, d);
        } else {
            emitTriangle(a, c, b);
            emitTriangle(a, d, c);
        }
    };

    for (int k = 0; k < cells; ++k) {
        // The two layers swap roles with the parity of k, so the previous layer stays readable
        // while this one is filled. At k = 0 there is no previous layer, and the k >= 1 tests keep
        // it from being read.
        std::int32_t* slice = ring + (k & 1) * pp;
        const std::int32_t* below = ring + ((k + 1) & 1) * pp;
        const float baseZ = static_cast<float>(in.m_sampleOrigin.z + k);
        for (int j = 0; j < cells; ++j) {
            const std::uint64_t r00 = rows[j + p * k];
            const std::uint64_t r10 = rows[j + 1 + p * k];
            const std::uint64_t r01 = rows[j + p * (k + 1)];
            const std::uint64_t r11 = rows[j + 1 + p * (k + 1)];
            std::uint64_t mixed = mixedCells(j, k);
            const float baseY = static_cast<float>(in.m_sampleOrigin.y + j);
            while (mixed != 0) {
                const int i = std::countr_zero(mixed);
                mixed &= mixed - 1;

                const int s0 = i + p * (j + p * k);
                // Bit q tells whether corner q is solid. Each row supplies samples i and i + 1 as
                // two bits, in corner order: y + 1 adds 2 to the corner number and z + 1 adds 4.
                const unsigned mask =
                    static_cast<unsigned>(((r00 >> i) & 3) | (((r10 >> i) & 3) << 2) |
                                          (((r01 >> i) & 3) << 4) | (((r11 >> i) & 3) << 6));
                float c[8];
                float u = 0.0f;
                float v = 0.0f;
                float w = 0.0f;
                SolveCell(f + s0, offsets, mask, c, u, v, w);

                // Texture weights: the corners' weights, trilinear at the vertex. Most cells
                // hold a single material and skip the blend.
                const std::uint16_t* m = in.m_material + s0;
                const std::uint16_t m0 = m[0];
                const bool oneMaterial =
                    ((m[1] ^ m0) | (m[p] ^ m0) | (m[p + 1] ^ m0) | (m[pp] ^ m0) | (m[pp + 1] ^ m0) |
                     (m[pp + p] ^ m0) | (m[pp + p + 1] ^ m0)) == 0;
                const glm::vec3 g = TrilinearGradient(c, u, v, w);
                const float len2 = g.x * g.x + g.y * g.y + g.z * g.z;
                glm::vec3 normal{0.0f, 1.0f, 0.0f};
                // The field rises from negative ground to positive air, so its gradient points out
                // of the ground. A zero gradient has no direction, and the upward default then
                // stands.
                if (len2 > 0.0f) {
                    normal = g * (1.0f / std::sqrt(len2));
                }

                const std::int32_t index = next++;
                slice[j * p + i] = index;
                // Global integer coordinates first, so both chunks of a seam compute the same bits.
                positions[index] = {
                    in.m_worldMin.x + (static_cast<float>(in.m_sampleOrigin.x + i) + u) * vs,
                    in.m_worldMin.y + (baseY + v) * vs, in.m_worldMin.z + (baseZ + w) * vs};
                normals[index] = normal;
                TextureWeights& packed = weightsOut[index];
                if (oneMaterial) {
                    // Most cells hold a single material: its two slots, without any blending.
                    const int a = SlotA(m0);
                    const int b = SlotB(m0);
                    const int wb = WeightB(m0);
                    if (a < TERRAIN_TEXTURE_COUNT) {
                        packed[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(255 - wb);
                    }
                    if (b < TERRAIN_TEXTURE_COUNT) {
                        // Adds instead of assigning because both slots may name the same texture:
                        // SolidMaterial(3) has weight 0 for slot B, and a plain store would
                        // replace the 255 just written with 0. With different slots it relies on
                        // the entry starting at zero.
                        packed[static_cast<std::size_t>(b)] =
                            static_cast<std::uint8_t>(packed[static_cast<std::size_t>(b)] + wb);
                    }
                    // The threshold of 128 out of 255 corresponds to the 0.5 of the blended
                    // branch: a hole in slot B with weight 128 marks the vertex, one with 127 does
                    // not.
                    holes[index] =
                        ((a == HOLE_TEXTURE ? 255 - wb : 0) + (b == HOLE_TEXTURE ? wb : 0)) >= 128
                            ? 1
                            : 0;
                } else {
                    // The corners' weights, trilinear at the vertex.
                    float weights[TERRAIN_TEXTURE_COUNT] = {};
                    float hole = 0.0f;
                    const float cu[2] = {1.0f - u, u};
                    const float cv[2] = {1.0f - v, v};
                    const float cw[2] = {1.0f - w, w};
                    for (int q = 0; q < 8; ++q) {
                        // The bits of q choose the factors: corner 5 sits at (1, 0, 1) and gets u
                        // * (1 - v) * w. The eight factors add up to 1.
                        AccumulateWeights(m[offsets[q]], cu[q & 1] * cv[(q >> 1) & 1] * cw[q >> 2],
                                          weights, hole);
                    }
                    float total = 0.0f;
                    for (float x : weights) {
                        total += x;
                    }
                    // The hole's share is kept apart, so the textures may add up to less than 1
                    // and are scaled back to 255. Shares of 0.3 and 0.1 beside a hole of 0.6
                    // become 191 and 64. A vertex that is all hole has no texture to scale, and
                    // the test avoids dividing by zero.
                    if (total > 0.0f) {
                        const float scale = 255.0f / total;
                        for (int t = 0; t < TERRAIN_TEXTURE_COUNT; ++t) {
                            packed[static_cast<std::size_t>(t)] =
                                static_cast<std::uint8_t>(weights[t] * scale + 0.5f);
                        }
                    }
                    holes[index] = hole >= 0.5f ? 1 : 0;
                }

                // Quads of the three sample edges leaving this cell's lowest corner; this cell
                // is the highest of the four around each, so the other three exist already.
                const bool solid0 = (mask & 1u) != 0;
                // Mask bits 1, 2 and 4 are the neighbours of corner 0 along x, y and z, so each of
                // the three tests asks whether the edge to that neighbour changes sign. The vertex
                // order in each call winds around the positive axis, which is the outward side
                // when corner 0 is solid.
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
    // The array was sized for two triangles per crossed edge; this cuts off the room left by
    // triangles dropped at holes.
    out.m_indices.resize(static_cast<std::size_t>(indices - out.m_indices.data()));
}

} // namespace engine::terrain::internal
