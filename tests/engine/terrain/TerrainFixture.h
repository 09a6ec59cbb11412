#pragma once
// A small world (32 x 24 x 32 m, 4 m chunks) with recording sinks, shared by the terrain tests.

#include "engine/jobs/JobPool.h"
#include "engine/terrain/ColliderSink.h"
#include "engine/terrain/MemoryChunkStore.h"
#include "engine/terrain/RenderSink.h"
#include "engine/terrain/Terrain.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine::terrain::testing {

// Keeps the newest mesh of every chunk and a log of what arrived, in order.
class RecordingSinks : public RenderSink, public ColliderSink {
public:
    struct Event {
        std::string
            m_kind; // "mesh", "collider", "removed-render", "removed-collider", or a callback tag
        ChunkCoord m_chunk;
        std::thread::id m_thread;
    };
    void OnChunkMesh(ChunkCoord chunk, const ChunkMesh& mesh) override;
    void OnChunkRemoved(ChunkCoord chunk) override;
    void OnChunkCollider(ChunkCoord chunk, const CollisionMeshView& mesh) override;
    void Note(std::string kind, ChunkCoord chunk = {});

    std::map<ChunkCoord, ChunkMesh> m_meshes;
    std::map<ChunkCoord, std::vector<std::uint32_t>> m_colliderIndices;
    std::vector<Event> m_events;
};

TerrainSettings SmallWorld();

class TerrainTest : public ::testing::Test {
protected:
    void SetUp() override;
    // (Re)creates the terrain over `settings`, reading `store` if given.
    std::unique_ptr<Terrain> Make(const TerrainSettings& settings,
                                  TerrainChunkStore* store = nullptr,
                                  RecordingSinks* sinks = nullptr);
    // Replaces the terrain (and clears the sinks) with one over `settings`, fully meshed.
    void Recreate(const TerrainSettings& settings);
    // Sends a request that must be accepted, then waits until everything is applied.
    void DigAndWait(DigRequest request);
    static DigRequest Request(glm::vec3 at, Brush brush, DigAction action, float size,
                              float opacity, int texture = 0);

    // Field values at every sample of a box, in metres.
    std::vector<float> Samples(const Terrain& terrain, glm::vec3 low, glm::vec3 high) const;

    jobs::JobPool m_pool{jobs::JobPoolSettings{.m_workerCount = 4}};
    TerrainChunkStore* m_storeForSetUp = nullptr; // SetUp's terrain reads and writes here
    TerrainSettings m_settings;
    RecordingSinks m_sinks;
    std::unique_ptr<Terrain> m_terrain;
};

// Volume enclosed by the triangles of all meshes whose three vertices pass `keep`.
template <typename Keep>
double EnclosedVolume(const std::map<ChunkCoord, ChunkMesh>& meshes, Keep keep) {
    double volume = 0.0;
    for (const auto& [coord, mesh] : meshes) {
        for (std::size_t t = 0; t + 2 < mesh.m_indices.size(); t += 3) {
            const glm::vec3& a = mesh.m_positions[mesh.m_indices[t]];
            const glm::vec3& b = mesh.m_positions[mesh.m_indices[t + 1]];
            const glm::vec3& c = mesh.m_positions[mesh.m_indices[t + 2]];
            if (keep(a) && keep(b) && keep(c)) {
                const glm::dvec3 da(a);
                const glm::dvec3 db(b);
                const glm::dvec3 dc(c);
                volume += glm::dot(da, glm::cross(db, dc)) / 6.0;
            }
        }
    }
    return std::abs(volume);
}

} // namespace engine::terrain::testing
