// The queries promise not to allocate: this program counts heap allocations around them,
// malloc's too (Bullet's arrays grow through it).
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Vec3;

// Lets a small scene settle, runs the queries once uncounted, then requires 50 further rounds to
// allocate nothing. A canary allocation and a hit total guard against a zero that means nothing.
TEST(QueryAllocation, RaycastOverlapAndMoveAllocateNothing) {
    using testsupport::AllocationCounter;
    if (!AllocationCounter::CountsCAllocations()) {
        GTEST_SKIP() << "the sanitizer owns malloc, through which Bullet allocates";
    }
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld world{runtime};
    engine::Scene& scene = runtime.scenes().LoadScene(engine::SceneDefinition{"alloc", {}});
    auto mesh = std::make_shared<engine::CollisionMesh>();
    // 17 x 17 vertices, 1 m apart, make a gently rippled sheet from -8 to 8 on both axes.
    for (int z = 0; z <= 16; ++z) {
        for (int x = 0; x <= 16; ++x) {
            mesh->vertices.emplace_back(x - 8.0f, 0.1f * std::sin(static_cast<float>(x * z)),
                                        z - 8.0f);
        }
    }
    for (uint32_t z = 0; z < 16; ++z) {
        for (uint32_t x = 0; x < 16; ++x) {
            // A row holds 17 vertices, so a + 17 is the neighbour in the next row: x = 2, z = 1
            // gives a = 19 and the triangles (19, 36, 20) and (20, 36, 37).
            const uint32_t a = z * 17 + x;
            mesh->indices.insert(mesh->indices.end(), {a, a + 17, a + 1, a + 1, a + 17, a + 18});
        }
    }
    scene.CreateObject("ground").AddComponent<engine::MeshCollider>(mesh);
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& o = scene.CreateObject("ore");
        // Five columns by four rows; the integer division picks the row, so i = 7 lands at x = 0,
        // z = -1.
        o.transform().SetPosition(
            {static_cast<float>(i % 5) - 2.0f, 0.5f, static_cast<float>(i / 5) - 2.0f});
        o.AddComponent<engine::SphereCollider>(0.2f);
        o.AddComponent<engine::RigidBody>();
    }
    engine::GameObject& player = scene.CreateObject("player");
    player.transform().SetPosition({4, 0.2f, 4});
    auto& controller = player.AddComponent<engine::CharacterController>();
    // Two simulated seconds for the spheres to drop onto the ground before anything is measured.
    for (int i = 0; i < 100; ++i) {
        runtime.Step(0.02);
    }

    std::array<engine::Collider*, 20> buffer{};
    engine::RaycastHit hit;
    // Warm up once (first-use growth of Bullet's scratch arrays), then count.
    int hits = 0;
    // The buffer and hit live outside the lambda, and auto avoids a std::function, so the harness
    // adds no allocation of its own.
    auto queries = [&](int round) {
        // Cycles through seven positions from -1.5 to 1.5, keeping the queries above the ore.
        const float x = static_cast<float>(round % 7) * 0.5f - 1.5f;
        hits += engine::Physics::Raycast({x, 5, 0.3f}, {0.1f, -1, 0.05f}, 20.0f,
                                         engine::LayerMask::All(), hit)
                    ? 1
                    : 0;
        hits +=
            engine::Physics::OverlapSphere({x, 0.3f, 0}, 1.5f, engine::LayerMask::All(), buffer) > 0
                ? 1
                : 0;
        controller.Move({0.05f, -0.01f, 0.03f});
    };
    queries(0);
    // Drops the warm-up's hits so that the total covers only the counted rounds.
    hits = 0;
    // The counter sees ordinary allocations.
    AllocationCounter::Start();
    // Two allocations are expected: the vector object itself and its storage for 64 ints.
    auto* canary = new std::vector<int>(64);
    EXPECT_GE(AllocationCounter::Stop(), 2);
    delete canary;

    AllocationCounter::Start();
    for (int round = 1; round <= 50; ++round) {
        queries(round);
    }
    EXPECT_EQ(AllocationCounter::Stop(), 0) << AllocationCounter::Where();
    // Raycast and overlap add at most one each per round, so 50 rounds reach 100 only if neither
    // ever misses; Move is not counted.
    EXPECT_EQ(hits, 100); // the queries really ran and found things
    // Empties the scene while the world still exists, since world is destroyed before runtime at
    // the end of the scope.
    scene.DestroyAll();
}

} // namespace
