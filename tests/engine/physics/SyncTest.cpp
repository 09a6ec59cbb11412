#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;

constexpr int ORE = 3;

class SyncTest : public PhysicsFixture {
protected:
    // Whether a ray straight down at (x, z) meets an ORE collider.
    [[nodiscard]] static bool HitsAt(float x, float z) {
        RaycastHit hit;
        return Physics::Raycast({x, 5.0f, z}, {0.0f, -1.0f, 0.0f}, 20.0f, LayerMask::Of(ORE), hit);
    }
};

// Buried ores by the thousand stand still: the sync reads none of them. One that moves, or
// whose parent moves, is read and found where it went.
TEST_F(SyncTest, OnlyCollidersWhoseTransformChangedAreRead) {
    for (int i = 0; i < 200; ++i) {
        Make("ore", {static_cast<float>(i % 20) * 2.0f, 0.0f, static_cast<float>(i / 20) * 2.0f},
             ORE)
            .AddComponent<engine::SphereCollider>(0.4f);
    }
    engine::GameObject& cart = Make("cart", {100.0f, 0.0f, 0.0f});
    engine::GameObject& load = Make("load", {100.0f, 0.0f, 0.0f}, ORE);
    load.transform().SetParent(&cart.transform(), true);
    load.AddComponent<engine::SphereCollider>(0.4f);
    Steps(2);
    ASSERT_TRUE(HitsAt(100.0f, 0.0f));
    Steps(3);
    EXPECT_EQ(world.posesReadLastStep(), 0);

    // Moving the parent moves the child's collider.
    cart.transform().SetPosition({100.0f, 0.0f, 10.0f});
    Steps(1);
    EXPECT_EQ(world.posesReadLastStep(), 1);
    EXPECT_FALSE(HitsAt(100.0f, 0.0f));
    EXPECT_TRUE(HitsAt(100.0f, 10.0f));

    // A set that leaves the pose as it was is read once, then the object is still again.
    engine::GameObject& first = *scene->Find("ore");
    first.transform().SetPosition(first.transform().position());
    Steps(1);
    EXPECT_EQ(world.posesReadLastStep(), 1);
    Steps(1);
    EXPECT_EQ(world.posesReadLastStep(), 0);
    EXPECT_TRUE(HitsAt(0.0f, 0.0f));
}

// A dynamic body written back from the simulation is not read again for it; one asleep on
// the ground costs nothing, and a teleport still takes effect.
TEST_F(SyncTest, BodiesAreReadOnlyWhenGameCodeMovesThem) {
    Box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    engine::GameObject& ball = Make("ball", {0.0f, 2.0f, 0.0f}, ORE);
    ball.AddComponent<engine::SphereCollider>(0.5f);
    ball.AddComponent<engine::RigidBody>();
    Steps(2);
    Steps(1);
    EXPECT_EQ(world.posesReadLastStep(), 0);
    EXPECT_LT(ball.transform().position().y, 2.0f); // it falls all the same

    ball.transform().SetPosition({5.0f, 3.0f, 5.0f});
    Steps(1);
    EXPECT_EQ(world.posesReadLastStep(), 1);
    EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-3f);
    EXPECT_GT(ball.transform().position().y, 2.5f);
}

// A kinematic body left still goes to sleep (Bullet's kinematic pass skips it), and one that
// moves again pushes what lies in its way, even a body that fell asleep beside it meanwhile.
TEST_F(SyncTest, AStillKinematicBodyThatMovesAgainStillPushes) {
    for (const int stillSteps : {5, 400}) {
        SCOPED_TRACE(stillSteps);
        Box("floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        engine::GameObject& pusher = Make("pusher", {-2.0f, 0.5f, 0.0f});
        pusher.AddComponent<engine::SphereCollider>(0.5f);
        pusher.AddComponent<engine::RigidBody>(engine::RigidBodySettings{.isKinematic = true});
        engine::GameObject& ball = Make("ball", {0.0f, 0.25f, 0.0f});
        ball.AddComponent<engine::SphereCollider>(0.25f);
        ball.AddComponent<engine::RigidBody>();
        Steps(stillSteps);
        EXPECT_EQ(world.posesReadLastStep(), 0);
        for (int i = 0; i < 40; ++i) {
            pusher.transform().Translate({0.1f, 0.0f, 0.0f});
            Steps(1);
        }
        EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4f);
        EXPECT_GT(ball.transform().position().x, 2.4f);
        scene->DestroyAll();
        Steps(1);
    }
}

} // namespace
} // namespace physicstest
