#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/FrameSteps.h"

#include <array>

namespace physicstest {
namespace {

using engine::RigidBody;
using engine::RigidBodySettings;
using engine::Vec3;

class BodyTest : public PhysicsFixture {
protected:
    RigidBody& Ball(const std::string& name, const Vec3& at, float radius = 0.25f,
                    RigidBodySettings settings = {}) {
        engine::GameObject& o = Make(name, at);
        o.AddComponent<engine::SphereCollider>(radius);
        return o.AddComponent<RigidBody>(settings);
    }
};

TEST_F(BodyTest, DroppedSphereComesToRestOnABoxAndOnAMesh) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    Make("chunk", {20, 0, 0}).AddComponent<engine::MeshCollider>(FlatMesh(-4, -4, 0, 8, 1.0f));
    RigidBody& onBox = Ball("onBox", {0, 2, 0});
    RigidBody& onMesh = Ball("onMesh", {20.3f, 2, 0.4f});
    Steps(150);
    for (RigidBody* b : {&onBox, &onMesh}) {
        const Vec3 p = b->transform().position();
        EXPECT_NEAR(p.y, 0.25f, 0.02f) << b->gameObject().name;
        EXPECT_LT(glm::length(b->velocity()), 0.05f) << b->gameObject().name;
    }
    EXPECT_NEAR(onMesh.transform().position().x, 20.3f, 0.05f);
    Steps(150);
    EXPECT_TRUE(onBox.IsSleeping());
    EXPECT_TRUE(onMesh.IsSleeping());
}

struct TunnelCase {
    const char* floor;
    bool continuous;
    bool stopped;
};

TEST_F(BodyTest, FastSmallBodyDoesNotTunnelThroughAThinFloor) {
    // Dynamite thrown at 60 m/s moves 1.2 m per step, far more than its size.
    const std::array<TunnelCase, 4> cases{{
        {"box", true, true},
        {"mesh", true, true},
        {"box", false, false}, // shows the scene would tunnel without swept motion
        {"mesh", false, false},
    }};
    float x = 0.0f;
    std::vector<std::pair<RigidBody*, const TunnelCase*>> bodies;
    for (const TunnelCase& c : cases) {
        if (std::string(c.floor) == "box") {
            Box("floor", {x, -0.025f, 0}, {2, 0.05f, 2});
        } else {
            Make("floor", {0, 0, 0})
                .AddComponent<engine::MeshCollider>(FlatMesh(x - 1, -1, 0, 2, 1.0f));
        }
        RigidBody& b =
            Ball("stick", {x, 5, 0}, 0.08f, RigidBodySettings{.continuousCollision = c.continuous});
        b.SetVelocity({0, -60, 0});
        bodies.emplace_back(&b, &c);
        x += 5.0f;
    }
    Steps(50);
    for (const auto& [body, c] : bodies) {
        const float y = body->transform().position().y;
        if (c->stopped) {
            EXPECT_GT(y, 0.0f) << c->floor;
        } else {
            EXPECT_LT(y, -1.0f) << c->floor;
        }
    }
}

TEST_F(BodyTest, KinematicSwitchImpulsesAndForces) {
    RigidBody& ore =
        Ball("ore", {0, 10, 0}, 0.25f, RigidBodySettings{.mass = 2.0f, .isKinematic = true});
    Steps(10);
    EXPECT_FLOAT_EQ(ore.transform().position().y, 10.0f); // held still in the ground
    ore.AddForce({0, 100, 0}, engine::ForceMode::IMPULSE);
    EXPECT_EQ(ore.velocity(), Vec3(0.0f)); // ignored while kinematic

    // A launch: free the body and throw it up; the velocity changes at once.
    ore.SetKinematic(false);
    ore.AddForce({0, 10, 0}, engine::ForceMode::IMPULSE);
    EXPECT_NEAR(ore.velocity().y, 5.0f, 1e-4f);
    Steps(1);
    EXPECT_NEAR(ore.velocity().y, 5.0f - 9.81f * 0.02f, 1e-3f);
    EXPECT_GT(ore.transform().position().y, 10.0f);

    ore.AddForce({0, 0, 2}, engine::ForceMode::VELOCITY_CHANGE);
    EXPECT_NEAR(ore.velocity().z, 2.0f, 1e-4f);
    // A force acts over the next step: dv = F / m * dt.
    const float vx = ore.velocity().x;
    ore.AddForce({50, 0, 0}, engine::ForceMode::FORCE);
    Steps(1);
    EXPECT_NEAR(ore.velocity().x - vx, 50.0f / 2.0f * 0.02f, 1e-3f);

    // Collected: kinematic again, it stops where it is.
    ore.SetKinematic(true);
    const Vec3 held = ore.transform().position();
    Steps(5);
    EXPECT_EQ(ore.transform().position(), held);
    EXPECT_EQ(ore.velocity(), Vec3(0.0f));
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    RigidBody& pusher = Ball("pusher", {-2, 0.5f, 0}, 0.5f, RigidBodySettings{.isKinematic = true});
    RigidBody& ball = Ball("ball", {0, 0.25f, 0});
    Steps(5);
    for (int i = 0; i < 40; ++i) {
        pusher.transform().Translate({0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4f);
    EXPECT_GT(ball.transform().position().x, 2.4f);
}

TEST_F(BodyTest, SettingTheTransformTeleportsADynamicBody) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    RigidBody& ball = Ball("ball", {0, 0.25f, 0});
    Steps(100);
    ASSERT_TRUE(ball.IsSleeping());
    ball.transform().SetPosition({3, 4, 0});
    Steps(1);
    EXPECT_NEAR(ball.transform().position().x, 3.0f, 1e-4f);
    EXPECT_LT(ball.transform().position().y, 4.0f); // awake and falling from there
}

TEST_F(BodyTest, ReplacedMeshTakesEffectOnTheNextStep) {
    engine::MeshCollider& chunk =
        Make("chunk", {0, 0, 0}, 1).AddComponent<engine::MeshCollider>(FlatMesh(-2, -2, 0, 4, 1));
    RigidBody& ore = Ball("ore", {0.2f, 0.3f, 0.2f});
    Steps(100);
    ASSERT_TRUE(ore.IsSleeping());
    const float restY = ore.transform().position().y;
    EXPECT_NEAR(restY, 0.25f, 0.02f);

    // The ground under the sleeping ore is dug away: the chunk's mesh is now 2 m lower.
    chunk.SetMesh(FlatMesh(-2, -2, -2, 4, 1));
    engine::RaycastHit hit;
    ASSERT_TRUE(
        engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 20.0f, engine::LayerMask::Of(1), hit));
    EXPECT_NEAR(hit.point.y, -2.0f, 1e-3f); // queries see the new ground at once
    EXPECT_EQ(hit.collider, &chunk);
    Steps(1);
    EXPECT_LT(ore.transform().position().y, restY);
    Steps(100);
    EXPECT_NEAR(ore.transform().position().y, -1.75f, 0.02f);
}

TEST_F(BodyTest, ShapeComesFromTheFirstSolidConvexColliderOnTheObject) {
    engine::GameObject& o = Make("o", {0, 5, 0});
    RigidBody& body = o.AddComponent<RigidBody>();
    EXPECT_EQ(body.shapeCollider(), nullptr);
    auto& trigger = o.AddComponent<engine::SphereCollider>(1.0f);
    trigger.SetTrigger(true);
    EXPECT_EQ(body.shapeCollider(), nullptr);
    auto& solid = o.AddComponent<engine::SphereCollider>(0.5f);
    EXPECT_EQ(body.shapeCollider(), &solid);
    EXPECT_EQ(solid.attachedRigidBody(), &body);
    // Disabling the body leaves its collider behind as a static one.
    body.SetEnabled(false);
    EXPECT_TRUE(solid.isInWorld());
    EXPECT_EQ(solid.attachedRigidBody(), nullptr);
    Steps(10);
    EXPECT_FLOAT_EQ(o.transform().position().y, 5.0f);
    body.SetEnabled(true);
    EXPECT_EQ(body.shapeCollider(), &solid);
    Steps(10);
    EXPECT_LT(o.transform().position().y, 5.0f);
}

// Runs a small pile of bodies in a fresh world and returns where they end.
std::vector<Vec3> RunPile() {
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld world{runtime};
    engine::Scene& scene = runtime.scenes().LoadScene(engine::SceneDefinition{"pile", {}});
    scene.CreateObject("floor").AddComponent<engine::MeshCollider>(FlatMesh(-5, -5, 0, 10, 1));
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject& o = scene.CreateObject("b" + std::to_string(i));
        o.transform().SetPosition({0.1f * static_cast<float>(i % 3),
                                   0.5f + 0.6f * static_cast<float>(i),
                                   0.05f * static_cast<float>(i % 2)});
        o.AddComponent<engine::BoxCollider>(Vec3(0.4f));
        bodies.push_back(&o.AddComponent<RigidBody>());
    }
    testsupport::StepFrames(runtime, 200, 0.02);
    std::vector<Vec3> out;
    for (RigidBody* b : bodies) {
        out.push_back(b->transform().position());
    }
    scene.DestroyAll();
    return out;
}

TEST(BodyDeterminism, SameSceneSameSteps) {
    const std::vector<Vec3> first = RunPile();
    const std::vector<Vec3> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << i; // bit for bit
    }
    // The pile actually fell and spread.
    EXPECT_LT(first.back().y, 7.0f);
}

} // namespace
} // namespace physicstest

namespace physicstest {
namespace {

TEST_F(BodyTest, GravitySwitchesAndALayerThatStopsMeetingTheGround) {
    engine::PhysicsLayers layers;
    layers.SetCollide(4, 1, false); // layer 4 passes through the ground (layer 1)
    engine::PhysicsLayers::SetActive(layers);
    Box("floor", {0, -0.5f, 0}, {20, 1, 20}, 1);
    RigidBody& floating =
        Ball("floating", {0, 3, 0}, 0.25f, RigidBodySettings{.useGravity = false});
    RigidBody& ball = Ball("ball", {3, 0.25f, 0});
    ball.gameObject().layer = 3;
    RigidBody& falling = Ball("falling", {15, 30, 0}); // off the floor, in free fall
    Steps(50);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 3.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);

    // Sideways gravity reaches bodies that use gravity, not the floating one: half a second at
    // 2 m/s² moves the falling ball 0.25 m sideways.
    engine::Physics::SetGravity({2, -9.81f, 0});
    Steps(25);
    EXPECT_NEAR(falling.transform().position().x, 15.25f, 0.02f);
    EXPECT_FLOAT_EQ(floating.transform().position().x, 0.0f);

    // Moved to a layer that ignores the ground, the ball falls through it from the next step.
    engine::Physics::SetGravity({0, -9.81f, 0});
    ball.gameObject().layer = 4;
    Steps(50);
    EXPECT_LT(ball.transform().position().y, -2.0f);
    floating.SetUseGravity(true);
    Steps(25);
    EXPECT_LT(floating.transform().position().y, 3.0f);
}

} // namespace
} // namespace physicstest
