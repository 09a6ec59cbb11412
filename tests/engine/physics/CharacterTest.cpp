#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "support/FrameSteps.h"

namespace physicstest {
namespace {

using engine::CharacterController;
using engine::Vec3;

// Drives a controller the way the game's movement does: the requested vertical speed starts
// from the controller's achieved velocity, minus gravity; horizontal speed is set directly.
class Walker : public engine::Behaviour {
public:
    Vec3 walk{0.0f}; // m/s
    float gravity = 20.0f;
    std::vector<bool> grounded;
    std::vector<float> verticalSpeed; // read right after the move, in the same frame

    void Update() override {
        auto* controller = gameObject().GetComponent<CharacterController>();
        const float dt = engine::Time::deltaTime();
        const float f = std::max(controller->velocity().y, -50.0f) - gravity * dt;
        controller->Move(Vec3(walk.x, f, walk.z) * dt);
        grounded.push_back(controller->isGrounded());
        verticalSpeed.push_back(controller->velocity().y);
    }
};

class CharacterTest : public PhysicsFixture {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void Frames(int n) { testsupport::StepFrames(runtime, n, FRAME); }
    // Feet at `feet`; the default capsule is 1.8 m tall with radius 0.4.
    Walker& Player(const Vec3& feet, const Vec3& walk = Vec3(0.0f)) {
        engine::GameObject& o = Make("player", feet, 2);
        o.tag = "Player";
        controller = &o.AddComponent<CharacterController>();
        Walker& w = o.AddComponent<Walker>();
        w.walk = walk;
        return w;
    }
    Vec3 Feet() const { return controller->transform().position(); }
    void Floor() { Box("floor", {0, -0.5f, 0}, {40, 1, 40}); }

    CharacterController* controller = nullptr;
};

TEST_F(CharacterTest, StandsOnFlatGround) {
    Floor();
    Walker& w = Player({0, 0.05f, 0});
    Frames(30);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(Feet().y, 0.0f, 0.03f);
    EXPECT_NEAR(controller->velocity().y, 0.0f, 0.05f);
    EXPECT_TRUE(w.grounded.back());
}

TEST_F(CharacterTest, WalksUpAGentleSlope) {
    Floor();
    Make("ramp", {0, 0, 0}).AddComponent<engine::MeshCollider>(RampMesh(-3, 0, 0, 6, 8, 20));
    Player({0, 0, -2}, {0, 0, 3});
    Frames(120); // 6 m: 2 m of floor, then 4 m up the ramp
    EXPECT_NEAR(Feet().z, 4.0f, 0.25f);
    EXPECT_NEAR(Feet().y, std::tan(glm::radians(20.0f)) * Feet().z, 0.1f);
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterTest, IsStoppedByASteepSlope) {
    Floor();
    Make("ramp", {0, 0, 0}).AddComponent<engine::MeshCollider>(RampMesh(-3, 0, 0, 6, 3, 60));
    Player({0, 0, -2}, {0, 0, 3});
    Frames(60);
    const Vec3 atOneSecond = Feet();
    Frames(60);
    EXPECT_LT(Feet().z, 0.5f);
    EXPECT_LT(Feet().y, 0.35f);                  // no higher than one step
    EXPECT_NEAR(Feet().y, atOneSecond.y, 0.02f); // and not creeping up
    EXPECT_TRUE(controller->collisionFlags() & engine::COLLISION_SIDES);
}

TEST_F(CharacterTest, StepsOntoALowLedgeButNotAHighOne) {
    Floor();
    Box("low", {-2, 0.1f, 3}, {2, 0.2f, 4}); // 0.2 m, under the 0.3 m step
    Box("high", {2, 0.3f, 3}, {2, 0.6f, 4}); // 0.6 m
    Walker& low = Player({-2, 0, -1}, {0, 0, 3});
    CharacterController* lowController = controller;
    Player({2, 0, -1}, {0, 0, 3});
    Frames(90);
    EXPECT_NEAR(lowController->transform().position().y, 0.2f, 0.03f);
    EXPECT_GT(lowController->transform().position().z, 3.0f);
    EXPECT_TRUE(low.grounded.back());
    EXPECT_NEAR(Feet().y, 0.0f, 0.03f);
    EXPECT_LT(Feet().z, 1.0f);
}

TEST_F(CharacterTest, LandsWithTheLandingSpeedReadableInTheLandingFrame) {
    Floor();
    Walker& w = Player({0, 3, 0});
    Frames(60);
    const auto landing = std::find(w.grounded.begin(), w.grounded.end(), true);
    ASSERT_NE(landing, w.grounded.end());
    const size_t frame = static_cast<size_t>(landing - w.grounded.begin());
    ASSERT_GT(frame, 10u);
    EXPECT_TRUE(std::none_of(w.grounded.begin(), landing, [](bool g) { return g; }));
    EXPECT_TRUE(std::all_of(landing, w.grounded.end(), [](bool g) { return g; }));
    // Falling 3 m at 20 m/s² reaches about -11 m/s; the frame before the landing reads it, and the
    // landing frame itself still reads a downward speed (the part of the fall it achieved).
    EXPECT_LT(w.verticalSpeed[frame - 1], -9.0f);
    EXPECT_LT(w.verticalSpeed[frame], -0.5f);
    EXPECT_NEAR(w.verticalSpeed.back(), 0.0f, 0.05f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.03f);
}

TEST_F(CharacterTest, SlidesAlongAWallInsteadOfSticking) {
    Floor();
    Box("wall", {1.5f, 1, 0}, {1, 2, 40}); // its face is the plane x = 1
    const float speed = 4.0f;
    Player({0, 0, 0}, Vec3(1, 0, 1) * (speed / std::sqrt(2.0f)));
    Frames(60);
    EXPECT_LE(Feet().x, 1.0f - 0.4f + 1e-3f);
    EXPECT_GT(Feet().x, 1.0f - 0.4f - 0.05f);
    // The part of the walk along the wall is kept.
    EXPECT_GT(Feet().z, 0.9f * speed / std::sqrt(2.0f));
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterTest, GroundRisingIntoTheCapsulePushesItOut) {
    Floor();
    Player({0, 0, 0});
    Frames(10);
    Box("raised", {0, 0.1f, 0}, {4, 0.2f, 4}); // 0.2 m of new ground inside the feet
    Frames(3);
    EXPECT_NEAR(Feet().y, 0.2f, 0.03f);
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterTest, DisabledControllerIgnoresMovesAndTeleportsWhenReenabled) {
    Floor();
    Player({0, 0, 0});
    Frames(5);
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({1, 0, 0}), engine::COLLISION_NONE);
    EXPECT_NEAR(Feet().x, 0.0f, 1e-4f);
    controller->transform().SetPosition({5, 0, 5});
    controller->SetEnabled(true);
    Frames(5);
    EXPECT_NEAR(Feet().x, 5.0f, 1e-3f);
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterTest, TriggersAndRaysSeeTheCharacter) {
    Floor();
    std::vector<std::string> log;
    engine::BoxCollider& zone = Box("shop", {0, 1.1f, 3}, {2, 2, 2}, 5);
    zone.SetTrigger(true);
    zone.gameObject().AddComponent<TriggerLog>(log);
    Player({0, 0, 0}, {0, 0, 3});
    Frames(60);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "shop<-player");
    EXPECT_TRUE(engine::Physics::Raycast({0, 1, -5}, {0, 0, 1}, 20.0f, engine::LayerMask::Of(2)));
}

// A narrow dug shaft: a floor and a wall of many small triangles around the capsule, 0.2 m
// wider than it all round. Pressing into the walls in turn for many frames must neither climb
// them, sink through the floor, nor squeeze the capsule out through the faces.
TEST_F(CharacterTest, StaysPutPressingIntoTheWallsOfANarrowShaft) {
    constexpr float RADIUS = 0.6f;
    constexpr int AROUND = 24;
    constexpr int ROWS = 16; // of 0.25 m
    auto mesh = std::make_shared<engine::CollisionMesh>();
    for (int row = 0; row <= ROWS; ++row) {
        for (int k = 0; k < AROUND; ++k) {
            const float a = glm::two_pi<float>() * static_cast<float>(k) / AROUND;
            mesh->vertices.emplace_back(RADIUS * std::cos(a), 0.25f * static_cast<float>(row),
                                        RADIUS * std::sin(a));
        }
    }
    const auto centre = static_cast<uint32_t>(mesh->vertices.size());
    mesh->vertices.emplace_back(0.0f, 0.0f, 0.0f);
    for (uint32_t row = 0; row < ROWS; ++row) {
        for (uint32_t k = 0; k < AROUND; ++k) {
            const uint32_t a = row * AROUND + k;
            const uint32_t b = row * AROUND + (k + 1) % AROUND;
            mesh->indices.insert(mesh->indices.end(),
                                 {a, b, a + AROUND, b, b + AROUND, a + AROUND});
        }
    }
    for (uint32_t k = 0; k < AROUND; ++k) {
        mesh->indices.insert(mesh->indices.end(), {centre, (k + 1) % AROUND, k});
    }
    Make("shaft", {0, 0, 0}).AddComponent<engine::MeshCollider>(mesh);
    Walker& w = Player({0, 0.05f, 0});
    // The flat faces lie at RADIUS * cos(pi / AROUND) from the axis; the capsule keeps its skin.
    const float reach = RADIUS * std::cos(glm::pi<float>() / AROUND) - 0.4f;
    for (int frame = 0; frame < 900; ++frame) {
        const float a = static_cast<float>(frame / 30) * 2.4f;
        w.walk = Vec3(std::cos(a), 0.0f, std::sin(a)) * 4.0f;
        Frames(1);
        const Vec3 at = Feet();
        ASSERT_LE(glm::length(Vec3(at.x, 0.0f, at.z)), reach) << "frame " << frame;
        ASSERT_GT(at.y, -0.01f) << "frame " << frame;
        ASSERT_LT(at.y, 0.05f) << "frame " << frame;
    }
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(Feet().y, 0.0f, 0.03f);
}

// Falling past a wall that leans in below, already touching it: every step brings the wall
// closer, so each must stop at it (sliding down its face), never sink into it.
TEST_F(CharacterTest, FallingAlongAWallThatLeansInStaysOutOfIt) {
    Floor();
    // A wall facing -x whose face comes 0.06 m nearer the capsule per metre down, from 4 m
    // above the floor to the floor, in quarter-metre triangles as dug ground is.
    auto mesh = std::make_shared<engine::CollisionMesh>();
    const float lean = 0.06f;
    constexpr int ROWS = 16;
    constexpr int COLUMNS = 24;
    for (int row = 0; row <= ROWS; ++row) {
        const float y = 0.25f * static_cast<float>(row);
        for (int column = 0; column <= COLUMNS; ++column) {
            mesh->vertices.emplace_back(0.8f - (4.0f - y) * lean, y,
                                        -3.0f + 0.25f * static_cast<float>(column));
        }
    }
    for (uint32_t row = 0; row < ROWS; ++row) {
        for (uint32_t column = 0; column < COLUMNS; ++column) {
            const uint32_t a = row * (COLUMNS + 1) + column;
            const uint32_t b = a + COLUMNS + 1;
            mesh->indices.insert(mesh->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    Make("wall", {0, 0, 0}).AddComponent<engine::MeshCollider>(mesh);
    // Its face at height y is at x = 0.8 - (4 - y) * lean; the capsule starts touching it.
    Player({0.8f - (4.0f - 2.5f) * lean - 0.4f - 0.001f, 2.5f, 0});
    auto faceX = [&](float y) { return 0.8f - (4.0f - y) * lean; };
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        const Vec3 feet = Feet();
        // The lowest point of the capsule's side nearest the wall is its bottom sphere's
        // equator, 0.4 m above the feet; allow the wall's slope over the sphere.
        const float closest = faceX(feet.y + 0.4f) - feet.x;
        ASSERT_GE(closest, 0.4f - 0.005f) << "frame " << frame;
    }
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(Feet().y, 0.0f, 0.03f);
}

TEST_F(CharacterTest, DynamicBodiesBlockIt) {
    Floor();
    engine::GameObject& crate = Make("crate", {0, 0.5f, 2});
    crate.AddComponent<engine::BoxCollider>(Vec3(1.0f));
    crate.AddComponent<engine::RigidBody>(engine::RigidBodySettings{.mass = 50.0f});
    Player({0, 0, 0}, {0, 0, 2});
    Frames(60);
    EXPECT_LT(Feet().z, 1.5f - 0.4f + 0.01f);
}

} // namespace
} // namespace physicstest
