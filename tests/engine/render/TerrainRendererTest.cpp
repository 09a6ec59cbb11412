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

struct Chunk {
    std::vector<Vec3> positions{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    std::vector<Vec3> normals{{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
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
    EXPECT_EQ(mesh->weights0[0], engine::Vec4(1, 0, 0, 0));
    EXPECT_EQ(mesh->weights1[1], engine::Vec4(1, 0, 0, 0)); // texture 4: the dug walls
    EXPECT_NEAR(mesh->weights0[2].x + mesh->weights1[2].x, 1.0f, 1e-6f);
    const std::uint64_t version = mesh->version();

    c.positions[2] = {2, 0, 0};
    ASSERT_EQ(terrain.SetChunk(key, c.positions, c.normals, c.weights, c.indices), "");
    EXPECT_EQ(terrain.chunkMesh(key), mesh); // the same mesh, refilled
    EXPECT_GT(mesh->version(), version);
    EXPECT_EQ(mesh->bounds().max.x, 2.0f);

    std::vector<engine::DrawRequest> draws;
    terrain.CollectDraws(draws);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mesh, mesh);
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
    badIndex.indices = {0, 1, 7};
    EXPECT_NE(
        terrain
            .SetChunk(key, badIndex.positions, badIndex.normals, badIndex.weights, badIndex.indices)
            .find("index 7"),
        std::string::npos);
    Chunk partial;
    partial.indices = {0, 1};
    EXPECT_NE(
        terrain.SetChunk(key, partial.positions, partial.normals, partial.weights, partial.indices)
            .find("whole triangles"),
        std::string::npos);
    EXPECT_EQ(terrain.chunkMesh(key)->positions, good.positions);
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
    keys.insert(TerrainRenderer::Key(1 << 19, -(1 << 19), 0));
    EXPECT_EQ(keys.size(), 7u * 7u * 7u + 1u);
}

} // namespace
