// The same requests give bit-identical ground and meshes whatever the number of workers and
// however the edits, helpers and mesh jobs happen to interleave.
#include "TerrainFixture.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

namespace engine::terrain::testing {
namespace {

// The newest mesh of every chunk, as hashes of its arrays.
class RenderHashes final : public RenderSink {
public:
    void OnChunkMesh(ChunkCoord chunk, const ChunkMesh& mesh) override {
        m_hashes[chunk] = MeshHash(mesh);
    }
    void OnChunkRemoved(ChunkCoord chunk) override { m_hashes.erase(chunk); }
    std::map<ChunkCoord, std::uint64_t> m_hashes;
};

class ColliderHashes final : public ColliderSink {
public:
    void OnChunkCollider(ChunkCoord chunk, const CollisionMeshView& mesh) override {
        m_hashes[chunk] = MeshHash(mesh);
    }
    void OnChunkRemoved(ChunkCoord chunk) override { m_hashes.erase(chunk); }
    std::map<ChunkCoord, std::uint64_t> m_hashes;
};

struct RunResult {
    std::uint64_t m_field = 0;
    std::map<ChunkCoord, std::uint64_t> m_render;
    std::map<ChunkCoord, std::uint64_t> m_collider;
};

// A fixed, varied sequence: every brush and action, radii from half a metre to past a chunk
// (the big ones are shared out to helper jobs), centres on and off the 4 m chunk seams so
// that many requests overlap the same chunks, flags and textures mixed.
std::vector<DigRequest> Sequence() {
    std::vector<DigRequest> out;
    std::uint32_t state = 12345u;
    auto next = [&state](std::uint32_t range) {
        state = state * 1664525u + 1013904223u; // fixed generator: the same on every library
        return (state >> 8) % range;
    };
    const Brush brushes[] = {Brush::SPHERE, Brush::HALF_SPHERE, Brush::ROUNDED_CUBE,
                             Brush::STALAGMITE};
    // Digging dominates, as in play, so the ground ends up holed and painted everywhere.
    const DigAction actions[] = {DigAction::DIG,    DigAction::DIG,         DigAction::ADD,
                                 DigAction::PAINT,  DigAction::PAINT_HOLES, DigAction::RESET,
                                 DigAction::SMOOTH, DigAction::SHARPEN,     DigAction::DIG};
    for (int i = 0; i < 72; ++i) {
        // Half-metre steps around (4, -4, 4) and (12, -4, 12): seams at 0, 4, 8, 12, 16.
        const glm::vec3 around =
            i % 2 == 0 ? glm::vec3(4.0f, -4.0f, 4.0f) : glm::vec3(12.0f, -4.0f, 12.0f);
        const glm::vec3 offset{static_cast<float>(next(17)) * 0.5f - 4.0f,
                               static_cast<float>(next(13)) * 0.5f - 3.0f,
                               static_cast<float>(next(17)) * 0.5f - 4.0f};
        DigRequest r = DigRequest::At(around + offset + glm::vec3(0.07f, 0.03f, -0.05f));
        r.m_brush = brushes[next(4)];
        r.m_action = actions[next(9)];
        r.m_size = 0.5f + static_cast<float>(next(8)) * 0.5f; // up to 4 m
        if (r.m_action == DigAction::SMOOTH || r.m_action == DigAction::SHARPEN) {
            r.m_size += 1.5f; // reads its neighbours: wide ones are shared between helpers
        }
        r.m_opacity = 20.0f + static_cast<float>(next(5)) * 20.0f;
        r.m_textureIndex = static_cast<int>(next(8));
        r.m_stalagmiteHeight = 1.0f + static_cast<float>(next(4));
        r.m_upsideDown = next(3) == 0;
        r.m_opacityIsTarget = next(4) == 0;
        out.push_back(r);
    }
    return out;
}

// Runs the requests and persists the outcome into `store`.
RunResult RunRequests(int workers, const std::vector<DigRequest>& requests,
                      MemoryChunkStore& store) {
    jobs::JobPool pool{jobs::JobPoolSettings{.m_workerCount = workers}};
    RenderHashes render;
    ColliderHashes collider;
    TerrainCreateResult created = Terrain::Create(SmallWorld(), pool, {&render, &collider}, &store);
    EXPECT_TRUE(created.m_terrain) << created.m_error;
    Terrain& terrain = *created.m_terrain;
    // The first twenty go out before the first frame and queue up behind the first one, then
    // the world's initial meshing starts while they are applied. After every sixth request from
    // there on, frames run until all but the last three have completed (callbacks come in
    // order), so the next ones go out while those three are still being edited or meshed, and
    // the edit lane sees short batches.
    std::vector<char> done(requests.size(), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        DigRequest r = requests[i];
        r.m_onComplete = [&done, i] { done[i] = 1; };
        const DigResult sent = terrain.Dig(std::move(r));
        EXPECT_TRUE(sent) << "request " << i << ": " << sent.m_reason;
        if (i >= 20 && i % 6 == 5) {
            while (done[i - 3] == 0 && std::chrono::steady_clock::now() < deadline) {
                terrain.ProcessFinished();
                std::this_thread::yield();
            }
            EXPECT_TRUE(done[i - 3]) << "request " << i - 3 << " did not complete";
        }
    }
    EXPECT_TRUE(terrain.ProcessUntilIdle());
    EXPECT_TRUE(terrain.PersistAll());
    return RunResult{terrain.StateHash(), render.m_hashes, collider.m_hashes};
}

// Names the first chunk whose hashes differ, for a readable failure.
std::string FirstDifference(const std::map<ChunkCoord, std::uint64_t>& a,
                            const std::map<ChunkCoord, std::uint64_t>& b) {
    for (const auto& [chunk, hash] : a) {
        const auto other = b.find(chunk);
        if (other == b.end()) {
            return "chunk " + std::to_string(chunk.x) + "," + std::to_string(chunk.y) + "," +
                   std::to_string(chunk.z) + " has a mesh in one run only";
        }
        if (other->second != hash) {
            return "chunk " + std::to_string(chunk.x) + "," + std::to_string(chunk.y) + "," +
                   std::to_string(chunk.z) + " has different meshes";
        }
    }
    return a.size() == b.size() ? "none" : "the other run has meshes for more chunks";
}

TEST(TerrainDeterminism, SameRequestsGiveTheSameGroundAndMeshesWithOneTwoOrEightWorkers) {
    const std::vector<DigRequest> requests = Sequence();
    MemoryChunkStore saved;
    const RunResult single = RunRequests(1, requests, saved);
    ASSERT_FALSE(saved.records().empty()) << "the requests changed nothing";

    // The ground as loaded from the save and meshed from scratch: the meshes every run must
    // end with, however many meshes of older ground it built on the way.
    RenderHashes render;
    ColliderHashes collider;
    {
        jobs::JobPool pool{jobs::JobPoolSettings{.m_workerCount = 2}};
        TerrainCreateResult fresh =
            Terrain::Create(SmallWorld(), pool, {&render, &collider}, &saved);
        ASSERT_TRUE(fresh.m_terrain) << fresh.m_error;
        const LoadReport loaded = fresh.m_terrain->LoadPersisted();
        ASSERT_TRUE(loaded.m_ok && loaded.m_problems.empty());
        ASSERT_TRUE(fresh.m_terrain->ProcessUntilIdle());
        EXPECT_EQ(fresh.m_terrain->StateHash(), single.m_field)
            << "the save does not hold the ground";
    }
    EXPECT_EQ(single.m_render, render.m_hashes)
        << FirstDifference(single.m_render, render.m_hashes);
    EXPECT_EQ(single.m_collider, collider.m_hashes)
        << FirstDifference(single.m_collider, collider.m_hashes);

    // Races show only in some runs, so the busier pool goes several times.
    for (int workers : {2, 8, 8, 8, 8}) {
        MemoryChunkStore store;
        const RunResult run = RunRequests(workers, requests, store);
        EXPECT_EQ(run.m_field, single.m_field) << workers << " workers: the field differs";
        EXPECT_EQ(run.m_render, single.m_render)
            << workers
            << " workers, render meshes: " << FirstDifference(run.m_render, single.m_render);
        EXPECT_EQ(run.m_collider, single.m_collider)
            << workers
            << " workers, collision meshes: " << FirstDifference(run.m_collider, single.m_collider);
    }
}

} // namespace
} // namespace engine::terrain::testing
