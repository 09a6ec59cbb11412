// The terrain's chunks as physics ground, through TerrainColliderSink.
#include "PhysicsFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/jobs/JobPool.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainColliderSink.h"
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace physicstest {
namespace {

using engine::Vec3;
namespace terrain = engine::terrain;

constexpr int GROUND = 1;

// A small flat world: ground at y = 0, 4 m chunks.
terrain::TerrainSettings FlatWorld() {
    terrain::TerrainSettings s;
    s.m_voxelSize = 0.25f;
    s.m_chunkVoxels = 16;
    s.m_worldMin = {-8.0f, -16.0f, -8.0f};
    s.m_worldMax = {24.0f, 8.0f, 24.0f};
    s.m_digMin = {-8.0f, -14.0f, -8.0f};
    s.m_digMax = {24.0f, 8.0f, 24.0f};
    s.m_reliefAmplitude = 0.0f;
    return s;
}

// The flat world whose colliders the sink keeps.
class TerrainColliderTest : public PhysicsFixture {
protected:
    explicit TerrainColliderTest(bool fixedHandOver = false) {
        terrain::TerrainSettings s = FlatWorld();
        s.m_fixedHandOver = fixedHandOver;
        root = &Make("Terrain", Vec3(0.0f));
        sink = std::make_unique<engine::TerrainColliderSink>(root->transform(), GROUND);
        auto created =
            terrain::Terrain::Create(s, pool, terrain::TerrainSinks{nullptr, sink.get()}, nullptr);
        EXPECT_TRUE(created.m_terrain) << created.m_error;
        field = std::move(created.m_terrain);
        field->ProcessFinished();
        EXPECT_TRUE(field->ProcessUntilIdle());
    }
    ~TerrainColliderTest() override {
        field.reset();
        scene->DestroyAll();
    }

    // Digs and waits until the terrain has handed the new colliders over.
    void Dig(const Vec3& at, float size, std::function<void()> done = {}) {
        terrain::DigRequest request;
        request.m_position = at;
        request.m_brush = terrain::Brush::SPHERE;
        request.m_action = terrain::DigAction::DIG;
        request.m_opacity = 100.0f;
        request.m_size = size;
        request.m_onComplete = std::move(done);
        ASSERT_TRUE(field->Dig(std::move(request)));
        ASSERT_TRUE(field->ProcessUntilIdle());
    }

    // The chunk whose collider holds the ground under `p` (the flat surface lies on a chunk
    // seam, so either side of it may hold the triangles).
    terrain::ChunkCoord GroundChunk(const Vec3& p) {
        engine::RaycastHit hit;
        EXPECT_TRUE(
            engine::Physics::Raycast(p, {0, -1, 0}, 50.0f, engine::LayerMask::Of(GROUND), hit));
        for (float dy : {-0.01f, 0.01f}) {
            const terrain::ChunkCoord c = field->ChunkAt(hit.point + Vec3(0.0f, dy, 0.0f));
            if (sink->ColliderOf(c) == hit.collider) {
                return c;
            }
        }
        ADD_FAILURE() << "no chunk holds the ground under the point";
        return {};
    }

    float GroundBelow(const Vec3& p) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(p, {0, -1, 0}, 50.0f, engine::LayerMask::Of(GROUND), hit)) {
            return -1000.0f;
        }
        return hit.point.y;
    }

    engine::jobs::JobPool pool{engine::jobs::JobPoolSettings{.m_workerCount = 2}};
    engine::GameObject* root = nullptr;
    std::unique_ptr<engine::TerrainColliderSink> sink;
    std::unique_ptr<terrain::Terrain> field;
};

TEST_F(TerrainColliderTest, ChunksBecomeFixedGroundCollidersUnderTheRoot) {
    ASSERT_GT(sink->activeChunkCount(), 0u);
    engine::MeshCollider* chunk = sink->ColliderOf(GroundChunk({2.1f, 3.0f, 2.3f}));
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->gameObject().layer, GROUND);
    EXPECT_EQ(chunk->transform().parent(), &root->transform());
    EXPECT_TRUE(chunk->fixedInPlace());
    EXPECT_NEAR(GroundBelow({2.1f, 3.0f, 2.3f}), 0.0f, 0.05f);
}

TEST_F(TerrainColliderTest, DroppedSphereComesToRestOnTheTerrain) {
    engine::GameObject& ball = Make("ball", {3.3f, 2.0f, 5.1f});
    ball.AddComponent<engine::SphereCollider>(0.25f);
    engine::RigidBody& body = ball.AddComponent<engine::RigidBody>();
    Steps(200);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.05f);
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(TerrainColliderTest, DugGroundTakesEffectOnTheNextStepAndForTheCallbackAtOnce) {
    engine::GameObject& ball = Make("ball", {6.1f, 1.0f, 6.1f});
    ball.AddComponent<engine::SphereCollider>(0.25f);
    engine::RigidBody& body = ball.AddComponent<engine::RigidBody>();
    Steps(200);
    ASSERT_TRUE(body.IsSleeping());
    const float rest = ball.transform().position().y;

    // The completion callback runs after the colliders changed: a query there sees the hole.
    float seenByCallback = 0.0f;
    Dig({6.0f, 0.0f, 6.0f}, 2.0f, [&] { seenByCallback = GroundBelow({6.1f, 3.0f, 6.1f}); });
    EXPECT_LT(seenByCallback, -1.5f);
    EXPECT_NEAR(ball.transform().position().y, rest, 1e-5f); // nothing moved before a step
    Steps(1);
    EXPECT_LT(ball.transform().position().y, rest);
    Steps(150);
    EXPECT_LT(ball.transform().position().y, -1.5f);
}

TEST_F(TerrainColliderTest, RemovedChunkLeavesPhysicsAndComesBackWithANewMesh) {
    const terrain::ChunkCoord coord = GroundChunk({2.1f, 3.0f, 2.3f});
    engine::MeshCollider* chunk = sink->ColliderOf(coord);
    ASSERT_NE(chunk, nullptr);
    sink->OnChunkRemoved(coord);
    EXPECT_FALSE(chunk->isInWorld());
    EXPECT_EQ(sink->ColliderOf(coord), chunk); // kept for the next mesh
    // With that chunk gone a ray through it finds the ground only in chunks below, if any.
    EXPECT_LT(GroundBelow({2.1f, 3.0f, 2.3f}), -0.5f);

    const std::vector<Vec3> quad{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}, {4, 0, 4}};
    const std::vector<uint32_t> indices{0, 2, 1, 1, 2, 3};
    sink->OnChunkCollider(coord, terrain::CollisionMeshView{quad, indices});
    EXPECT_TRUE(chunk->isInWorld());
    EXPECT_NEAR(GroundBelow({2.1f, 3.0f, 2.3f}), 0.0f, 1e-4f);
}

// A character standing on the floor while digs beside it re-mesh the chunks under its feet:
// each chunk's old collider stays until its new one is swapped in, and the chunks of one dig
// are swapped on the same frame, so the floor is never missing for a frame and it never drops.
// Both hand-overs: the window's quick one and the fixed one of headless runs.
class CharacterBesideDigs : public TerrainColliderTest, public ::testing::WithParamInterface<bool> {
protected:
    CharacterBesideDigs() : TerrainColliderTest(GetParam()) {}
};

// Holds a controller still on the ground the way the game's movement does (gravity fed back).
class Stander final : public engine::Behaviour {
public:
    void Update() override {
        auto* controller = gameObject().GetComponent<engine::CharacterController>();
        const float dt = engine::Time::deltaTime();
        const float fall = std::max(controller->velocity().y, -50.0f) - 20.0f * dt;
        controller->Move(Vec3(0.0f, fall, 0.0f) * dt);
    }
};

TEST_P(CharacterBesideDigs, NeverDropsThroughTheFloorTheyReMesh) {
    // Feet next to the chunk corner at (4, 0, 4): the four chunks around it hold its floor.
    const Vec3 feet{4.1f, 0.02f, 3.9f};
    engine::GameObject& player = Make("player", feet, 2);
    player.AddComponent<engine::CharacterController>();
    player.AddComponent<Stander>();
    for (int i = 0; i < 30; ++i) {
        field->ProcessFinished();
        runtime.Step(1.0 / 60.0);
    }
    const float standing = player.transform().position().y;
    ASSERT_NEAR(standing, 0.0f, 0.05f);
    // The chunks round the corner under the feet, with the meshes their colliders hold now.
    std::vector<std::pair<terrain::ChunkCoord, std::shared_ptr<const engine::CollisionMesh>>>
        around;
    for (int x : {2, 3}) {
        for (int y : {3, 4}) {
            for (int z : {2, 3}) {
                if (const engine::MeshCollider* c = sink->ColliderOf({x, y, z});
                    c != nullptr && c->mesh() != nullptr) {
                    around.emplace_back(terrain::ChunkCoord{x, y, z}, c->mesh());
                }
            }
        }
    }
    ASSERT_GE(around.size(), 4u) << "the corner under the feet is not where it was meant to be";

    // Twelve digs round the character, 2.6 m off (the brush with its falloff reaches 2.25 m),
    // one every eight frames, so several are in flight at once.
    float lowest = standing;
    int sent = 0;
    for (int frame = 0; frame < 240; ++frame) {
        if (frame % 8 == 0 && sent < 12) {
            const float a = 0.5236f * static_cast<float>(sent++);
            terrain::DigRequest request;
            request.m_position = feet + Vec3(2.6f * std::cos(a), -0.8f, 2.6f * std::sin(a));
            request.m_brush = terrain::Brush::SPHERE;
            request.m_action = terrain::DigAction::DIG;
            request.m_opacity = 100.0f;
            request.m_size = 1.5f;
            ASSERT_TRUE(field->Dig(std::move(request)));
        }
        field->ProcessFinished();
        runtime.Step(1.0 / 60.0);
        lowest = std::min(lowest, player.transform().position().y);
    }
    ASSERT_TRUE(field->ProcessUntilIdle());
    // The digs happened and re-meshed the floor under the feet.
    EXPECT_LT(GroundBelow(feet + Vec3(2.6f, 3.0f, 0.0f)), -1.0f);
    for (const auto& [chunk, mesh] : around) {
        EXPECT_NE(sink->ColliderOf(chunk)->mesh(), mesh)
            << "chunk " << chunk.x << "," << chunk.y << "," << chunk.z << " kept its mesh";
    }
    EXPECT_GT(lowest, standing - 0.05f) << "the character dropped through the floor";
    EXPECT_NEAR(player.transform().position().y, standing, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(QuickOrFixedHandOver, CharacterBesideDigs, ::testing::Bool());

} // namespace
} // namespace physicstest
