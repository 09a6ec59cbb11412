// The fixed hand-over: a request sent in frame k is in the field from the start of frame k + 1
// and its meshes, colliders and callback arrive at the start of frame k + 2, in chunk order,
// with the same log of hand-overs whatever the number of workers. The quick hand-over never
// splits one dig's chunks over frames.
#include "TerrainFixture.h"

#include <chrono>
#include <cstdint>
#include <thread>
#include <tuple>
#include <vector>

namespace engine::terrain::testing {
namespace {

// Every hand-over with the frame it came in: (frame, kind, chunk x, y, z, mesh hash).
using Entry = std::tuple<int, char, int, int, int, std::uint64_t>;

class LogSinks final : public RenderSink, public ColliderSink {
public:
    void OnChunkMesh(ChunkCoord c, const ChunkMesh& mesh) override {
        m_log.emplace_back(m_frame, 'm', c.x, c.y, c.z, MeshHash(mesh));
    }
    void OnChunkCollider(ChunkCoord c, const CollisionMeshView& mesh) override {
        m_log.emplace_back(m_frame, 'c', c.x, c.y, c.z, MeshHash(mesh));
    }
    void OnChunkRemoved(ChunkCoord c) override {
        m_log.emplace_back(m_frame, 'r', c.x, c.y, c.z, 0);
    }
    int m_frame = 0;
    std::vector<Entry> m_log;
};

struct Played {
    std::vector<Entry> m_log;            // hand-overs after the world's first meshing
    std::vector<int> m_callbackFrames;   // the frame each request's callback ran in
    std::vector<float> m_valueAtSend;    // the field at the dig's centre just after sending
    std::vector<float> m_valueNextFrame; // ... and after the next frame's hand-over
    std::uint64_t m_state = 0;
};

// Forty frames; frames 0 to 29 send one to three digs each, many into chunks that the frame
// before changed too (chunks are 4 m), some across chunk seams.
Played Play(int workers) {
    jobs::JobPool pool{jobs::JobPoolSettings{.m_workerCount = workers}};
    LogSinks sinks;
    TerrainSettings settings = SmallWorld();
    settings.m_fixedHandOver = true;
    TerrainCreateResult created = Terrain::Create(settings, pool, {&sinks, &sinks}, nullptr);
    EXPECT_TRUE(created.m_terrain) << created.m_error;
    Terrain& terrain = *created.m_terrain;
    EXPECT_TRUE(terrain.ProcessUntilIdle());
    sinks.m_log.clear();

    Played out;
    std::vector<glm::vec3> centres;
    std::vector<int> sentIn;
    int frame = 0;
    for (; frame < 40; ++frame) {
        sinks.m_frame = frame;
        terrain.ProcessFinished();
        for (std::size_t i = 0; i < centres.size(); ++i) {
            if (sentIn[i] == frame - 1) {
                out.m_valueNextFrame[i] = terrain.FieldValue(centres[i]);
            }
        }
        if (frame >= 30) {
            continue;
        }
        for (int n = 0; n < 1 + frame % 3; ++n) {
            // Centres 2.5 m apart or more: no dig opens another's centre before its turn.
            const glm::vec3 at{-6.0f + 2.5f * static_cast<float>(frame % 12),
                               -1.0f - 3.0f * static_cast<float>(frame / 12),
                               1.0f + 6.0f * static_cast<float>(n)};
            DigRequest r = DigRequest::At(at);
            r.m_size = 0.6f + 0.2f * static_cast<float>(n); // metres, radius
            const std::size_t index = centres.size();
            r.m_onComplete = [&out, &frame, index] { out.m_callbackFrames[index] = frame; };
            centres.push_back(at);
            sentIn.push_back(frame);
            out.m_callbackFrames.push_back(-1);
            out.m_valueNextFrame.push_back(0.0f);
            EXPECT_TRUE(terrain.Dig(std::move(r)));
            out.m_valueAtSend.push_back(terrain.FieldValue(at));
        }
    }
    for (std::size_t i = 0; i < centres.size(); ++i) {
        EXPECT_EQ(out.m_callbackFrames[i], sentIn[i] + 2) << "request " << i;
        EXPECT_LT(out.m_valueAtSend[i], 0.0f) << "request " << i << " was in the ground early";
        EXPECT_GT(out.m_valueNextFrame[i], 0.0f) << "request " << i << " was not in the field";
    }
    out.m_log = sinks.m_log;
    out.m_state = terrain.StateHash();
    return out;
}

TEST(TerrainFixedHandOver, ADigReachesTheFieldNextFrameAndItsMeshesTheFrameAfterInChunkOrder) {
    const Played one = Play(1);
    ASSERT_FALSE(one.m_log.empty()) << "no dig changed a mesh";
    // Within a frame, chunks come in index order (z, then y, then x) and each chunk once per
    // sink; every dig's meshes come on one frame, two after the dig was sent.
    for (std::size_t i = 1; i < one.m_log.size(); ++i) {
        const auto& [frame, kind, x, y, z, hash] = one.m_log[i];
        const auto& [pf, pk, px, py, pz, ph] = one.m_log[i - 1];
        EXPECT_GE(frame, 2);
        EXPECT_LE(frame, 31);
        if (frame == pf && kind == pk) {
            EXPECT_LT(std::tie(pz, py, px), std::tie(z, y, x)) << "hand-over " << i;
        }
    }
}

TEST(TerrainFixedHandOver, OneTwoOrEightWorkersHandTheSameMeshesOverOnTheSameFrames) {
    const Played one = Play(1);
    for (int workers : {2, 8}) {
        const Played other = Play(workers);
        EXPECT_EQ(other.m_state, one.m_state) << workers << " workers";
        EXPECT_EQ(other.m_callbackFrames, one.m_callbackFrames) << workers << " workers";
        ASSERT_EQ(other.m_log.size(), one.m_log.size()) << workers << " workers";
        for (std::size_t i = 0; i < one.m_log.size(); ++i) {
            ASSERT_EQ(other.m_log[i], one.m_log[i]) << workers << " workers, hand-over " << i;
        }
    }
}

TEST(TerrainQuickHandOver, EveryChunkOfADigArrivesOnTheSameFrame) {
    jobs::JobPool pool{jobs::JobPoolSettings{.m_workerCount = 4}};
    LogSinks sinks;
    TerrainCreateResult created = Terrain::Create(SmallWorld(), pool, {&sinks, &sinks}, nullptr);
    ASSERT_TRUE(created.m_terrain) << created.m_error;
    Terrain& terrain = *created.m_terrain;
    ASSERT_TRUE(terrain.ProcessUntilIdle());
    // Digs of 1.5 m on chunk corners (chunks are 4 m): each changes eight chunks, meshed on
    // four workers that finish them at different moments.
    for (int d = 0; d < 20; ++d) {
        sinks.m_log.clear();
        DigRequest r = DigRequest::At(
            {4.0f * static_cast<float>(d % 4), -4.0f, 4.0f * static_cast<float>(d / 4 % 4)});
        r.m_size = 1.5f;
        ASSERT_TRUE(terrain.Dig(std::move(r)));
        for (int frame = 0; frame < 2000 && !terrain.IsIdle(); ++frame) {
            sinks.m_frame = frame;
            terrain.ProcessFinished();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        ASSERT_TRUE(terrain.IsIdle());
        ASSERT_GE(sinks.m_log.size(), 8u) << "dig " << d << " changed too few chunks";
        const int first = std::get<0>(sinks.m_log.front());
        for (const Entry& e : sinks.m_log) {
            EXPECT_EQ(std::get<0>(e), first) << "dig " << d << " was split over frames";
        }
    }
}

} // namespace
} // namespace engine::terrain::testing
