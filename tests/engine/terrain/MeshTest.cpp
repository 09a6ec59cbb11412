// Mesh quality: watertight across chunk seams, normals and winding, weights, and the mesher
// on its own.
#include "TerrainFixture.h"
#include "engine/terrain/internal/Material.h"
#include "engine/terrain/internal/SurfaceNets.h"

#include <cstring>
#include <glm/geometric.hpp>
#include <map>
#include <tuple>

namespace engine::terrain::testing {
namespace {

using Key = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;

// Compares positions by their bit patterns, so two vertices weld only when their floats are
// identical to the last bit. Chunks on both sides of a seam must therefore compute the very same
// position, as even a rounding difference leaves the seam open. The copy relies on glm::vec3 being
// three packed floats.
Key Bits(const glm::vec3& p) {
    std::uint32_t b[3];
    std::memcpy(b, &p, sizeof b);
    return {b[0], b[1], b[2]};
}

// Welds the kept triangles of all chunks by exact vertex position and counts, for every
// undirected edge, its uses in each direction. A closed, consistently wound surface uses
// every edge once each way.
struct EdgeCount {
    // Uses of the edge that run from the lower vertex id to the higher one; m_backward counts the
    // others.
    int m_forward = 0;
    int m_backward = 0;
};

// Runs over all chunks with one shared id map, which is what joins the vertices of neighbouring
// chunks. A triangle is left out as soon as one corner fails keep, so a cut that passes through a
// surface would leave open edges along it; pick a predicate whose boundary crosses no triangles.
template <typename Keep>
std::map<std::pair<int, int>, EdgeCount> WeldedEdges(const std::map<ChunkCoord, ChunkMesh>& meshes,
                                                     Keep keep, int& triangles) {
    std::map<Key, int> ids;
    auto id = [&ids](const glm::vec3& p) {
        // The size is read before the insertion, so the first new position gets id 0, the next id
        // 1, and so on. For a known position emplace inserts nothing and returns the entry with
        // its old id.
        return ids.emplace(Bits(p), static_cast<int>(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, EdgeCount> edges;
    triangles = 0;
    for (const auto& [coord, mesh] : meshes) {
        for (std::size_t t = 0; t < mesh.m_indices.size(); t += 3) {
            const glm::vec3* p[3] = {&mesh.m_positions[mesh.m_indices[t]],
                                     &mesh.m_positions[mesh.m_indices[t + 1]],
                                     &mesh.m_positions[mesh.m_indices[t + 2]]};
            if (!keep(*p[0]) || !keep(*p[1]) || !keep(*p[2])) {
                continue;
            }
            ++triangles;
            const int v[3] = {id(*p[0]), id(*p[1]), id(*p[2])};
            // Triangle ids 5, 2, 9 walk the edges 5-2 (backward on {2, 5}), 2-9 (forward on {2,
            // 9}) and 9-5 (backward on {5, 9}). The neighbour across an edge must walk it the
            // other way. A triangle with two equal ids books {a, a} as backward only, so it shows
            // up as an open edge.
            for (int e = 0; e < 3; ++e) {
                const int a = v[e];
                const int b = v[(e + 1) % 3];
                EdgeCount& count = edges[{std::min(a, b), std::max(a, b)}];
                (a < b ? count.m_forward : count.m_backward) += 1;
            }
        }
    }
    return edges;
}

TEST_F(TerrainTest, CavesAcrossChunkSeamsAreWatertight) {
    // Chunk seams lie at multiples of 4 m; these overlap corners, edges and faces of chunks.
    DigAndWait(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 2.3f, 100.0f, 1));
    // This dig overlaps the first sphere, so its walls cut into walls that an earlier edit already
    // made near the same chunk corner.
    DigAndWait(Request({7.9f, -8.1f, 4.0f}, Brush::ROUNDED_CUBE, DigAction::DIG, 1.7f, 80.0f, 2));
    DigRequest spike =
        Request({0.0f, -6.0f, 0.05f}, Brush::STALAGMITE, DigAction::DIG, 1.5f, 100.0f, 3);
    spike.m_stalagmiteHeight = 2.5f;
    DigAndWait(spike);
    DigAndWait(Request({4.0f, -9.0f, 8.0f}, Brush::HALF_SPHERE, DigAction::DIG, 2.0f, 65.0f, 3));
    // Smoothing comes last and with a wider radius than the first sphere, so it reworks finished
    // walls in the chunks around the corner at (4, -8, 4).
    DigAndWait(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::SMOOTH, 3.0f, 60.0f));

    int triangles = 0;
    // The flat ground lies near y = 0 and the digs are centred at -6 m or deeper, so the cut at
    // -2.5 m runs through solid ground between them. The caves stay whole and no triangle is cut
    // off.
    const auto edges = WeldedEdges(
        m_sinks.m_meshes, [](const glm::vec3& p) { return p.y < -2.5f; }, triangles);
    // Without this, an empty edge map would pass the check below with zero open edges.
    ASSERT_GT(triangles, 2000);
    int open = 0;
    for (const auto& [edge, count] : edges) {
        // Adds one for each edge whose counts are not exactly one and one. A hole at a seam gives
        // 1 and 0, and two neighbours with opposite winding give 2 and 0.
        open += count.m_forward != 1 || count.m_backward != 1;
    }
    EXPECT_EQ(open, 0) << "edges not shared by exactly two consistently wound triangles";

    std::size_t chunksWithCave = 0;
    for (const auto& [coord, mesh] : m_sinks.m_meshes) {
        chunksWithCave += coord.y < 2; // chunk rows below -8 m
    }
    EXPECT_GE(chunksWithCave, 8u) << "the caves should span several chunks";
}

TEST_F(TerrainTest, NormalsPointIntoTheAirAndAgreeWithTheWinding) {
    DigAndWait(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 2.0f, 100.0f));
    int faces = 0;
    int agree = 0;
    for (const auto& [coord, mesh] : m_sinks.m_meshes) {
        for (std::size_t v = 0; v < mesh.m_positions.size(); ++v) {
            const glm::vec3& p = mesh.m_positions[v];
            const glm::vec3& normal = mesh.m_normals[v];
            ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
            // The top of the cave is near -6 m and the ground near 0, so -1 m tells the two
            // surfaces apart.
            if (p.y > -1.0f) {
                EXPECT_GT(normal.y, 0.99f) << "flat ground faces up";
            } else {
                // The air is inside the cave, so its normals point at the dig's centre. A dot
                // product of 0.9 allows about 26 degrees for the voxel steps.
                const glm::vec3 towardCentre = glm::normalize(glm::vec3(4.0f, -8.0f, 4.0f) - p);
                EXPECT_GT(glm::dot(normal, towardCentre), 0.9f) << "cave walls face into the cave";
            }
            int sum = 0;
            for (std::uint8_t w : mesh.m_textureWeights[v]) {
                sum += w;
            }
            // The weights are whole bytes, so rounding may move their sum a little away from 255.
            EXPECT_NEAR(sum, 255, 4);
        }
        for (std::size_t t = 0; t < mesh.m_indices.size(); t += 3) {
            const glm::vec3& a = mesh.m_positions[mesh.m_indices[t]];
            const glm::vec3& b = mesh.m_positions[mesh.m_indices[t + 1]];
            const glm::vec3& c = mesh.m_positions[mesh.m_indices[t + 2]];
            const glm::vec3 n = mesh.m_normals[mesh.m_indices[t]] +
                                mesh.m_normals[mesh.m_indices[t + 1]] +
                                mesh.m_normals[mesh.m_indices[t + 2]];
            ++faces;
            // The summed vertex normals need no normalizing, since only the sign of the dot
            // product counts. A triangle without area has a zero cross product and counts as
            // disagreeing.
            agree += glm::dot(glm::cross(b - a, c - a), n) > 0.0f;
        }
    }
    EXPECT_EQ(agree, faces);
}

// The mesher alone, on a hand-made block: a solid ball of radius 2.5 voxels whose lower half
// carries texture 1 and upper half texture 2.
TEST(SurfaceNets, MeshesASampledBallWithInterpolatedWeights) {
    constexpr int n = 8;
    // The mesher reads n + 2 samples along each axis, here 0 to 9. The ball spans 2 to 7 and so
    // stays clear of the block's border, which keeps its surface closed.
    constexpr int p = n + 2;
    std::vector<std::int16_t> field(p * p * p);
    std::vector<std::uint16_t> material(p * p * p);
    const glm::vec3 centre{4.5f, 4.5f, 4.5f};
    for (int z = 0; z < p; ++z) {
        for (int y = 0; y < p; ++y) {
            for (int x = 0; x < p; ++x) {
                // Distance to the ball's surface in voxels, negative in the solid and positive in
                // the air.
                const float d = glm::distance(glm::vec3(x, y, z), centre) - 2.5f;
                // x runs fastest, then y, then z: sample (1, 2, 3) is at 1 + 10 * (2 + 10 * 3) =
                // 321. The scale of 4000 keeps the farthest corner, about 5.3 voxels outside, near
                // 21200 and so within 16 bits.
                field[static_cast<std::size_t>(x + p * (y + p * z))] =
                    static_cast<std::int16_t>(d * 4000.0f);
                material[static_cast<std::size_t>(x + p * (y + p * z))] =
                    internal::SolidMaterial(static_cast<float>(y) < centre.y ? 1 : 2);
            }
        }
    }
    internal::MeshInput in;
    // The input holds plain pointers, so both vectors must outlive the mesher calls and must not
    // be resized between them.
    in.m_field = field.data();
    in.m_material = material.data();
    in.m_n = n;
    in.m_sampleOrigin = {8, 0, 0};
    in.m_worldMin = {-2.0f, 0.0f, 0.0f};
    in.m_voxelSize = 0.5f;
    internal::MeshScratch scratch;
    ChunkMesh mesh;
    internal::BuildSurfaceNetsMesh(in, scratch, mesh);

    ASSERT_GT(mesh.m_indices.size(), 100u);
    // Sample positions become metres through the block's origin: x is -2 + (8 + 4.5) * 0.5 = 4.25.
    // The non-zero origin makes the check fail if the mesher leaves it out.
    const glm::vec3 worldCentre =
        in.m_worldMin + (glm::vec3(in.m_sampleOrigin) + centre) * in.m_voxelSize;
    for (std::size_t v = 0; v < mesh.m_positions.size(); ++v) {
        const glm::vec3 offset = mesh.m_positions[v] - worldCentre;
        EXPECT_NEAR(glm::length(offset), 2.5f * in.m_voxelSize, 0.25f * in.m_voxelSize);
        EXPECT_GT(glm::dot(mesh.m_normals[v], glm::normalize(offset)), 0.95f)
            << "out of the solid ball";
        const TextureWeights& w = mesh.m_textureWeights[v];
        EXPECT_NEAR(w[1] + w[2], 255, 2) << "only textures 1 and 2 are present";
        // The textures change between rows 4 and 5, which lie half a voxel, or 0.25 m, either side
        // of the centre. Past 0.3 m a vertex is in a cell whose corners all carry one texture, so
        // the weight must be full.
        if (offset.y < -0.3f) {
            EXPECT_EQ(w[1], 255);
        } else if (offset.y > 0.3f) {
            EXPECT_EQ(w[2], 255);
        }
    }
    // The ball's equator lies between sample rows of the two textures: its vertices mix them.
    int mixed = 0;
    for (const TextureWeights& w : mesh.m_textureWeights) {
        mixed += w[1] > 20 && w[2] > 20;
    }
    EXPECT_GT(mixed, 4);

    // Marking every sample a hole leaves no triangles.
    std::fill(material.begin(), material.end(), internal::SolidMaterial(internal::HOLE_TEXTURE));
    // The input still points at the refilled materials, and the mesh still holds the first run's
    // triangles, so empty indices also prove that old output is replaced. The vertices remain;
    // only the triangles go.
    internal::BuildSurfaceNetsMesh(in, scratch, mesh);
    EXPECT_FALSE(mesh.m_positions.empty());
    EXPECT_TRUE(mesh.m_indices.empty());
}

TEST(MaterialBlend, KeepsTheTwoStrongestTextures) {
    using namespace internal;
    struct Case {
        std::uint16_t m_from;
        int m_texture;
        float m_amount;
        float m_expectTexture; // weight of m_texture afterwards
    };
    // PackMaterial takes two textures and the second one's weight out of 255. In the third case
    // texture 3 goes from about 0.5 to 0.5 * 0.5 + 0.5 = 0.75. In the fourth, texture 0 keeps
    // 0.375 and texture 5 gets 0.5; with texture 3 gone these are scaled to sum to 1, which gives
    // 0.5 / 0.875 = 0.572.
    const Case cases[] = {
        {SolidMaterial(0), 3, 0.25f, 0.25f},
        {SolidMaterial(0), 0, 0.5f, 1.0f},
        {PackMaterial(0, 3, 128), 3, 0.5f, 0.75f},
        {PackMaterial(0, 3, 64), 5, 0.5f, 0.572f}, // texture 3 (weight 0.125) drops out
        {PackMaterial(0, 3, 200), 5, 1.0f, 1.0f},
        {PackMaterial(0, 3, 200), 5, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const std::uint16_t m = BlendMaterial(c.m_from, c.m_texture, c.m_amount);
        EXPECT_NEAR(TextureWeight(m, c.m_texture), c.m_expectTexture, 0.01f);
        float total = 0.0f;
        // Summing over all sixteen textures shows that the weight of a dropped texture is shared
        // out again and not lost.
        for (int t = 0; t < 16; ++t) {
            total += TextureWeight(m, t);
        }
        EXPECT_NEAR(total, 1.0f, 1e-5f);
    }
    // The strongest old texture survives a third one coming in.
    const std::uint16_t m = BlendMaterial(PackMaterial(0, 3, 64), 5, 0.5f);
    // The counterpart of the 0.572 above: texture 0 ends at about 0.375 / 0.875 = 0.428.
    EXPECT_NEAR(TextureWeight(m, 0), 0.5f * 191.0f / 255.0f / (0.5f * 191.0f / 255.0f + 0.5f),
                0.01f);
}

} // namespace
} // namespace engine::terrain::testing
