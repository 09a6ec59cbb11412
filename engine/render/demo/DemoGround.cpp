/*
 * Turns a signed distance field into triangle meshes and hands them to a TerrainRenderer chunk by
 * chunk. The field is first sampled once per grid corner; each chunk then walks its grid edges,
 * and every edge where the sign changes joins the vertices of the four cells around it into a
 * quad. Vertices are made on demand and shared within a chunk, while normals and dig weights come
 * from reading the two fields again at the finished vertex.
 */
#include "engine/render/demo/DemoGround.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/render/TerrainRenderer.h"

namespace engine::demo {

namespace {

// Central differences along each axis. The division by 2h is left out because the result is
// normalised anyway; a flat spot, where there is no direction to normalise, gives straight up.
Vec3 Gradient(const Field& f, const Vec3& p, float h) {
    const Vec3 g(f(p + Vec3(h, 0, 0)) - f(p - Vec3(h, 0, 0)), f(p + Vec3(0, h, 0)) - f(p - Vec3(0, h, 0)),
                 f(p + Vec3(0, 0, h)) - f(p - Vec3(0, 0, h)));
    const float len = glm::length(g);
    return len > 1e-8f ? g / len : Vec3(0, 1, 0);
}

} // namespace

int MeshGround(const DemoGroundSettings& s, const Field& field, const Field& dugness, TerrainRenderer& out) {
    const float h = s.voxel;
    // Rounds up, so a box that is not a whole number of voxels is meshed slightly past max. The
    // default box gives 128 x 68 x 192 cells.
    const IVec3 cells = IVec3(glm::ceil((s.max - s.min) / h));
    // Samples at cell corners for the whole box (one field read per corner).
    const IVec3 dims = cells + IVec3(1);
    std::vector<float> values(static_cast<std::size_t>(dims.x) * static_cast<std::size_t>(dims.y) * static_cast<std::size_t>(dims.z));
    auto at = [&](int x, int y, int z) -> float& {
        return values[(static_cast<std::size_t>(z) * static_cast<std::size_t>(dims.y) + static_cast<std::size_t>(y)) * static_cast<std::size_t>(dims.x) +
                      static_cast<std::size_t>(x)];
    };
    for (int z = 0; z < dims.z; ++z) {
        for (int y = 0; y < dims.y; ++y) {
            for (int x = 0; x < dims.x; ++x) {
                at(x, y, z) = field(s.min + Vec3(x, y, z) * h);
            }
        }
    }
    // One vertex per cell the surface passes through, at the mean of its edge crossings.
    auto cellVertex = [&](int x, int y, int z, Vec3& p) {
        // Corner numbers are bit patterns: bit 0 is x, bit 1 is y and bit 2 is z. Each pair
        // differs in one bit, giving four edges along x, then four along y, then four along z.
        static const int EDGES[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        float v[8];
        Vec3 c[8];
        for (int i = 0; i < 8; ++i) {
            const IVec3 o(i & 1, (i >> 1) & 1, (i >> 2) & 1);
            v[i] = at(x + o.x, y + o.y, z + o.z);
            c[i] = Vec3(o);
        }
        Vec3 sum(0.0f);
        int n = 0;
        for (const auto& e : EDGES) {
            const float a = v[e[0]], b = v[e[1]];
            if ((a < 0.0f) != (b < 0.0f)) {
                // Where the line between the two samples reaches zero: a = -1 and b = 3 give t =
                // 0.25. The signs differ, so a - b cannot be zero.
                const float t = a / (a - b);
                sum += glm::mix(c[e[0]], c[e[1]], t);
                ++n;
            }
        }
        if (n == 0) {
            return false;
        }
        p = s.min + (Vec3(x, y, z) + sum / static_cast<float>(n)) * h;
        return true;
    };

    // Whole cells per chunk, at least one, so the real chunk side can differ from the setting: a
    // chunk of 8 with voxels of 0.3 gives 27 cells, or 8.1 metres. The chunk count is rounded up,
    // and the last chunk on an axis may be smaller.
    const int perChunk = std::max(1, static_cast<int>(std::lround(s.chunk / h)));
    const IVec3 chunks = (cells + IVec3(perChunk - 1)) / perChunk;
    int triangles = 0;
    std::vector<Vec3> positions, normals;
    std::vector<TerrainWeights> weights;
    std::vector<std::uint32_t> indices;
    std::vector<int> vertexOf; // cell (with a one-cell apron) -> vertex index, -1 none
    for (int cz = 0; cz < chunks.z; ++cz) {
        for (int cy = 0; cy < chunks.y; ++cy) {
            for (int cx = 0; cx < chunks.x; ++cx) {
                const IVec3 lo = IVec3(cx, cy, cz) * perChunk;
                const IVec3 hi = glm::min(lo + IVec3(perChunk), cells);
                // Quads on the chunk's low sides need vertices from cells one step below it, so
                // the lookup starts there unless that would leave the grid. Both neighbours make
                // their own copy of such a vertex from the same samples, which is why their
                // surfaces meet without a gap.
                const IVec3 alo = glm::max(lo - IVec3(1), IVec3(0));
                const IVec3 ext = hi - alo;
                positions.clear();
                normals.clear();
                weights.clear();
                indices.clear();
                // -2 marks a cell not looked at yet, so each cell is worked out at most once per
                // chunk.
                vertexOf.assign(static_cast<std::size_t>(ext.x) * static_cast<std::size_t>(ext.y) * static_cast<std::size_t>(ext.z), -2);
                auto vertex = [&](int x, int y, int z) -> int {
                    int& slot = vertexOf[(static_cast<std::size_t>(z - alo.z) * static_cast<std::size_t>(ext.y) + static_cast<std::size_t>(y - alo.y)) *
                                             static_cast<std::size_t>(ext.x) +
                                         static_cast<std::size_t>(x - alo.x)];
                    if (slot == -2) {
                        Vec3 p;
                        if (!cellVertex(x, y, z, p)) {
                            slot = -1;
                        } else {
                            slot = static_cast<int>(positions.size());
                            positions.push_back(p);
                            normals.push_back(Gradient(field, p, h * 0.5f));
                            const float dug = std::clamp(dugness(p), 0.0f, 1.0f);
                            TerrainWeights w{};
                            w[4] = static_cast<std::uint8_t>(std::lround(dug * 255.0f));
                            // Taken from the rounded value, so the two weights add up to exactly
                            // 255: dug = 0.5 gives 128 and 127.
                            w[0] = static_cast<std::uint8_t>(255 - w[4]);
                            weights.push_back(w);
                        }
                    }
                    return slot;
                };
                // Every grid edge from corner (x,y,z) along an axis that crosses the surface
                // makes one quad of the four cells around it; the chunk owns the edges of
                // its own corners, so neighbouring chunks never both make a quad.
                for (int z = std::max(lo.z, 1); z < hi.z; ++z) {
                    for (int y = std::max(lo.y, 1); y < hi.y; ++y) {
                        for (int x = std::max(lo.x, 1); x < hi.x; ++x) {
                            const float v0 = at(x, y, z);
                            for (int axis = 0; axis < 3; ++axis) {
                                IVec3 d(0);
                                d[axis] = 1;
                                if (x + d.x > cells.x || y + d.y > cells.y || z + d.z > cells.z) {
                                    continue;
                                }
                                const float v1 = at(x + d.x, y + d.y, z + d.z);
                                if ((v0 < 0.0f) == (v1 < 0.0f)) {
                                    continue;
                                }
                                // The four cells sharing this edge.
                                IVec3 u(0), w(0);
                                u[(axis + 1) % 3] = 1;
                                w[(axis + 2) % 3] = 1;
                                const IVec3 base(x, y, z);
                                // Listed in a ring around the edge, each cell sharing a face with
                                // the next, so that 0, 1, 2 and 0, 2, 3 split the quad along one
                                // diagonal. For an edge along x, u steps in y and w in z.
                                const IVec3 q[4] = {base - u - w, base - w, base, base - u};
                                int idx[4];
                                bool ok = true;
                                for (int k = 0; k < 4 && ok; ++k) {
                                    idx[k] = vertex(q[k].x, q[k].y, q[k].z);
                                    ok = idx[k] >= 0;
                                }
                                if (!ok) {
                                    continue;
                                }
                                // Face the air: cross(b - a, c - a) along the field's gradient.
                                const Vec3 air = v1 > v0 ? Vec3(d) : -Vec3(d);
                                const Vec3 n = glm::cross(positions[static_cast<std::size_t>(idx[1])] - positions[static_cast<std::size_t>(idx[0])],
                                                          positions[static_cast<std::size_t>(idx[2])] - positions[static_cast<std::size_t>(idx[0])]);
                                if (glm::dot(n, air) < 0.0f) {
                                    // Swapping the two corners off the diagonal reverses both
                                    // triangles and keeps the same split.
                                    std::swap(idx[1], idx[3]);
                                }
                                for (int k : {0, 1, 2, 0, 2, 3}) {
                                    indices.push_back(static_cast<std::uint32_t>(idx[k]));
                                }
                                triangles += 2;
                            }
                        }
                    }
                }
                // Chunks without triangles are not sent and out is not cleared, so chunks from an
                // earlier call stay under any key this call does not fill.
                if (!indices.empty()) {
                    (void)out.SetChunk(TerrainRenderer::Key(cx, cy, cz), positions, normals, weights, indices);
                }
            }
        }
    }
    return triangles;
}

} // namespace engine::demo
