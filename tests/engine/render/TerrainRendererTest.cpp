/*
 * Feeds the terrain renderer small one-triangle chunks and checks the meshes it makes from them,
 * without a window. SetChunk stores a chunk under a key packed from its grid coordinates and
 * answers with an empty string, or with the reason for refusing it. CollectDraws then gives one
 * draw request per region of neighbouring chunks. The tests look at region meshes only after a
 * CollectDraws call that follows the changes, and compare them with the chunks' own meshes.
 */
#include "engine/render/TerrainRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderSource.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using engine::TerrainRenderer;
using engine::TerrainWeights;
using engine::Vec3;

// One triangle lying flat at y = 0, wound so that its face points up like its normals. It is valid
// as it stands; the tests spoil or move one part of a copy.
struct Chunk {
    std::vector<Vec3> positions{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    std::vector<Vec3> normals{{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    // Each vertex has eight byte weights adding up to 255: all on texture 0, all on texture 4, and
    // a split of 128 + 127.
    std::vector<TerrainWeights> weights{
        {255, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 255, 0, 0, 0}, {128, 0, 0, 0, 127, 0, 0, 0}};
    std::vector<std::uint32_t> indices{0, 1, 2};
};

TEST(TerrainRenderer, KeepsOneMeshPerChunkAndReplacesIt) {
    TerrainRenderer terrain;
    Chunk c;
    const auto key = TerrainRenderer::Key(2, -3, 4);
    ASSERT_EQ(terrain.SetChunk(key, c.positions, c.normals, c.weights, c.indices), "");
    ASSERT_EQ(terrain.chunkCount(), 1u);
    const engine::Mesh* mesh = terrain.chunkMesh(key);
    ASSERT_NE(mesh, nullptr);
    // The eight bytes become two vectors of four, scaled by 1/255. Byte 4 therefore lands in
    // weights1.x, and the split vertex gives 128/255 + 127/255 = 1.
    EXPECT_EQ(mesh->weights0[0], engine::Vec4(1, 0, 0, 0));
    EXPECT_EQ(mesh->weights1[1], engine::Vec4(1, 0, 0, 0)); // texture 4: the dug walls
    EXPECT_NEAR(mesh->weights0[2].x + mesh->weights1[2].x, 1.0f, 1e-6f);
    // Copied now because the mesh is refilled in place: read through the pointer later, the old
    // number would be gone.
    const std::uint64_t version = mesh->version();

    // Moves the far corner from x = 1 to x = 2, so the bounds checked below are right only if the
    // refill works them out again.
    c.positions[2] = {2, 0, 0};
    ASSERT_EQ(terrain.SetChunk(key, c.positions, c.normals, c.weights, c.indices), "");
    EXPECT_EQ(terrain.chunkMesh(key), mesh); // the same mesh, refilled
    EXPECT_GT(mesh->version(), version);
    EXPECT_EQ(mesh->bounds().max.x, 2.0f);

    std::vector<engine::DrawRequest> draws;
    terrain.CollectDraws(draws);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mesh, terrain.regionMesh(key));
    EXPECT_EQ(draws[0].mesh->positions, mesh->positions); // the refilled chunk, alone
    EXPECT_EQ(draws[0].material, &terrain.material());

    // An empty mesh removes the chunk, as does RemoveChunk.
    ASSERT_EQ(terrain.SetChunk(key, {}, {}, {}, {}), "");
    EXPECT_EQ(terrain.chunkCount(), 0u);
}

TEST(TerrainRenderer, RefusesDamagedChunksAndKeepsTheOldMesh) {
    TerrainRenderer terrain;
    Chunk good;
    const auto key = TerrainRenderer::Key(0, 0, 0);
    ASSERT_EQ(terrain.SetChunk(key, good.positions, good.normals, good.weights, good.indices), "");
    Chunk shortNormals;
    shortNormals.normals.pop_back();
    EXPECT_NE(terrain
                  .SetChunk(key, shortNormals.positions, shortNormals.normals, shortNormals.weights,
                            shortNormals.indices)
                  .find("3 positions but 2 normals"),
              std::string::npos);
    Chunk badIndex;
    // The chunk has three vertices, so 2 is the highest index allowed.
    badIndex.indices = {0, 1, 7};
    EXPECT_NE(
        terrain
            .SetChunk(key, badIndex.positions, badIndex.normals, badIndex.weights, badIndex.indices)
            .find("index 7"),
        std::string::npos);
    Chunk partial;
    // Both indices are in range; what is wrong is their count, 2, which is not a multiple of 3.
    partial.indices = {0, 1};
    EXPECT_NE(
        terrain.SetChunk(key, partial.positions, partial.normals, partial.weights, partial.indices)
            .find("whole triangles"),
        std::string::npos);
    // The three refusals used the good chunk's key, and it still has a mesh: a refused call does
    // not remove the chunk the way an empty one does.
    EXPECT_EQ(terrain.chunkMesh(key)->positions, good.positions);
}

// Chunks are drawn by regions of 2 x 2 x 2 joined into one mesh: each region's mesh holds
// the triangles of exactly its chunks, with their indices moved along with their vertices,
// and follows its chunks as they change and go.
TEST(TerrainRenderer, DrawsEachRegionOfChunksAsOneJoinedMesh) {
    TerrainRenderer terrain;
    // Chunk coordinates with the region each falls in (halved, rounding down).
    struct Case {
        int x, y, z;
        int region;
    };
    // The region numbers are this test's own labels and index the list of regions below. Rounding
    // down puts x = -1 and x = -2 both at -1, in region 2; rounding towards zero would put x = -1
    // at 0, in region 0 with the first chunk.
    const std::vector<Case> cases{{0, 0, 0, 0}, {1, 1, 1, 0},  {1, 0, 0, 0},
                                  {2, 0, 0, 1}, {-1, 0, 0, 2}, {-2, 1, 1, 2}};
    // A step of 10 is wider than the triangle, so no two chunks share a corner and the search
    // below cannot mistake a neighbour's triangle for the chunk's own.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Chunk c;
        for (Vec3& p : c.positions) {
            p += Vec3(static_cast<float>(i) * 10.0f, 0.0f, 0.0f); // each chunk's own place
        }
        const auto key = TerrainRenderer::Key(cases[i].x, cases[i].y, cases[i].z);
        ASSERT_EQ(terrain.SetChunk(key, c.positions, c.normals, c.weights, c.indices), "");
    }
    std::vector<engine::DrawRequest> draws;
    terrain.CollectDraws(draws);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(terrain.regionCount(), 3u);
    // Every chunk's triangle is in its region's mesh, corner for corner.
    std::vector<const engine::Mesh*> regions(3, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
        const auto key = TerrainRenderer::Key(c.x, c.y, c.z);
        const engine::Mesh* joined = terrain.regionMesh(key);
        ASSERT_NE(joined, nullptr);
        // The first chunk met in a region records the joined mesh; the later ones must be given
        // the same object.
        if (regions[static_cast<std::size_t>(c.region)] == nullptr) {
            regions[static_cast<std::size_t>(c.region)] = joined;
        }
        EXPECT_EQ(joined, regions[static_cast<std::size_t>(c.region)]);
        const engine::Mesh& own = *terrain.chunkMesh(key);
        bool found = false;
        // Corners are looked up through the indices. If a second chunk's 0, 1, 2 were not moved on
        // to 3, 4, 5, they would point at the first chunk's vertices and its triangle would not be
        // found. The second corner is the one with full weight on texture 4, so it also shows that
        // the weights were joined in step.
        for (std::size_t t = 0; t + 2 < joined->indices.size() && !found; t += 3) {
            found = joined->positions[joined->indices[t]] == own.positions[0] &&
                    joined->positions[joined->indices[t + 1]] == own.positions[1] &&
                    joined->positions[joined->indices[t + 2]] == own.positions[2] &&
                    joined->weights1[joined->indices[t + 1]] == own.weights1[1];
        }
        EXPECT_TRUE(found) << "the chunk's triangle is not in its region's mesh";
    }
    // The search above would miss a triangle held twice or left in the wrong region; the totals 3,
    // 1 and 2 from the table rule that out.
    EXPECT_EQ(regions[0]->triangleCount(), 3u);
    EXPECT_EQ(regions[1]->triangleCount(), 1u);
    EXPECT_EQ(regions[2]->triangleCount(), 2u);
    EXPECT_TRUE(regions[0]->Validate().empty()) << regions[0]->Validate();

    // A chunk going shrinks its region; the region's last chunk going drops its draw.
    terrain.RemoveChunk(TerrainRenderer::Key(1, 1, 1));
    terrain.RemoveChunk(TerrainRenderer::Key(2, 0, 0));
    draws.clear();
    terrain.CollectDraws(draws);
    EXPECT_EQ(draws.size(), 2u);
    // Read through the pointer taken before the removal, so the region's mesh must be rebuilt in
    // the same object. The pointer for region 1 is not used again, since that region is gone.
    EXPECT_EQ(regions[0]->triangleCount(), 2u);
    EXPECT_EQ(terrain.regionMesh(TerrainRenderer::Key(2, 0, 0)), nullptr);
}

TEST(TerrainRenderer, ChunkKeysAreDistinctAcrossTheGrid) {
    std::set<std::uint64_t> keys;
    for (int x = -3; x <= 3; ++x) {
        for (int y = -3; y <= 3; ++y) {
            for (int z = -3; z <= 3; ++z) {
                keys.insert(TerrainRenderer::Key(x, y, z));
            }
        }
    }
    // The set drops duplicates, so two coordinates sharing a key would lower the count. The small
    // grid covers mixed signs around zero; this one adds coordinates of 524288 either way, for 343
    // + 1 keys.
    keys.insert(TerrainRenderer::Key(1 << 19, -(1 << 19), 0));
    EXPECT_EQ(keys.size(), 7u * 7u * 7u + 1u);
}

} // namespace
