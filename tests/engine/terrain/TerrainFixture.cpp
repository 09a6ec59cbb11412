/*
 * Builds the terrain that tests share and records what it sends out. SetUp goes through Recreate
 * and Make to a terrain that has finished its first work, after which tests dig with DigAndWait
 * and read the field back with Samples. A single RecordingSinks object is handed over as both the
 * render and the collider sink, so one event log holds the order across the two.
 */
#include "TerrainFixture.h"

namespace engine::terrain::testing {

void RecordingSinks::OnChunkMesh(ChunkCoord chunk, const ChunkMesh& mesh) {
    m_meshes[chunk] = mesh;
    Note("mesh", chunk);
}

void RecordingSinks::OnChunkRemoved(ChunkCoord chunk) {
    // Both sinks share this override; the log tells them apart by order only.
    m_meshes.erase(chunk);
    // Erasing a missing key does nothing, so a second removal call for the same chunk just adds
    // another log entry.
    m_colliderIndices.erase(chunk);
    Note("removed", chunk);
}

void RecordingSinks::OnChunkCollider(ChunkCoord chunk, const CollisionMeshView& mesh) {
    // Copies the indices out of the view, so the record does not depend on the view's memory after
    // the callback returns.
    m_colliderIndices[chunk].assign(mesh.m_indices.begin(), mesh.m_indices.end());
    Note("collider", chunk);
}

void RecordingSinks::Note(std::string kind, ChunkCoord chunk) {
    // Stores the calling thread's id, so a test can check where a callback ran. The log has no
    // lock, so calls must not overlap.
    m_events.push_back(Event{std::move(kind), chunk, std::this_thread::get_id()});
}

// A chunk is 16 * 0.25 = 4 m wide, which splits the world into 8 x 6 x 8 chunks. The dig box
// matches the world box except at the bottom, where it ends 2 m higher (-14 against -16).
TerrainSettings SmallWorld() {
    TerrainSettings s;
    s.m_voxelSize = 0.25f;
    s.m_chunkVoxels = 16;
    s.m_worldMin = {-8.0f, -16.0f, -8.0f};
    s.m_worldMax = {24.0f, 8.0f, 24.0f};
    s.m_digMin = {-8.0f, -14.0f, -8.0f};
    s.m_digMax = {24.0f, 8.0f, 24.0f};
    s.m_reliefAmplitude = 0.0f; // flat ground at y = 0 keeps expectations simple
    return s;
}

void TerrainTest::SetUp() {
    Recreate(SmallWorld());
}

void TerrainTest::Recreate(const TerrainSettings& settings) {
    // The old terrain goes first, while the sinks it points to still hold their old state;
    // anything it reports while being destroyed is then wiped by the next line.
    m_terrain.reset();
    m_sinks = RecordingSinks{};
    m_settings = settings;
    m_terrain = Make(m_settings, m_storeForSetUp);
    ASSERT_TRUE(m_terrain->ProcessUntilIdle());
}

std::unique_ptr<Terrain> TerrainTest::Make(const TerrainSettings& settings,
                                           TerrainChunkStore* store, RecordingSinks* sinks) {
    RecordingSinks* target = sinks != nullptr ? sinks : &m_sinks;
    TerrainCreateResult created = Terrain::Create(settings, m_pool, {target, target}, store);
    // EXPECT, because gtest's ASSERT macros return void and cannot be used in a function that
    // returns a value. After a failed Create the caller gets a null pointer.
    EXPECT_TRUE(created.m_terrain) << created.m_error;
    return std::move(created.m_terrain);
}

void TerrainTest::DigAndWait(DigRequest request) {
    const DigResult result = m_terrain->Dig(std::move(request));
    ASSERT_TRUE(result) << result.m_reason;
    ASSERT_TRUE(m_terrain->ProcessUntilIdle());
}

DigRequest TerrainTest::Request(glm::vec3 at, Brush brush, DigAction action, float size,
                                float opacity, int texture) {
    DigRequest r;
    r.m_position = at;
    r.m_brush = brush;
    r.m_action = action;
    r.m_size = size;
    r.m_opacity = opacity;
    r.m_textureIndex = texture;
    return r;
}

std::vector<float> TerrainTest::Samples(const Terrain& terrain, glm::vec3 low,
                                        glm::vec3 high) const {
    std::vector<float> out;
    const float vs = m_settings.m_voxelSize;
    // Both ends are included and x runs fastest. With a spacing of 0.25, which floats add up
    // exactly, an edge from 0 to 8 gives 33 samples. The spacing must be above zero or the loop
    // never ends.
    for (float z = low.z; z <= high.z; z += vs) {
        for (float y = low.y; y <= high.y; y += vs) {
            for (float x = low.x; x <= high.x; x += vs) {
                out.push_back(terrain.FieldValue({x, y, z}));
            }
        }
    }
    return out;
}

} // namespace engine::terrain::testing
