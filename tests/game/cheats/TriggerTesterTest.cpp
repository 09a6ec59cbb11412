// The trigger sampler: switched on, it lists what touches its volume during that frame, then
// turns the volume and itself off; switched on again it starts a fresh list.
#include "game/cheats/TriggerTester.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

namespace {

// Frames of exactly one physics step: a frame without a step would see nothing.
constexpr double STEP = 0.02;

TEST(TriggerTester, ListsWhatEntersDuringOneFrameThenSwitchesOff) {
    engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld physics{runtime};
    engine::Scene& scene = runtime.scenes().LoadScene({"Test", {}});

    engine::GameObject& ball = scene.CreateObject("Ball");
    ball.AddComponent<engine::SphereCollider>(0.5f);
    ball.AddComponent<engine::RigidBody>(
        engine::RigidBodySettings{.mass = 1.0f, .useGravity = false, .isKinematic = true});

    engine::GameObject& volume = scene.CreateObject("Volume");
    volume.SetActive(false);
    auto& box = volume.AddComponent<engine::BoxCollider>(engine::Vec3(4.0f));
    box.SetTrigger(true);
    box.SetEnabled(false);
    auto& sampler = volume.AddComponent<game::TriggerTester>();
    sampler.m_triggerCollider = &box;
    volume.SetActive(true);
    testsupport::StepFrames(runtime, 3, STEP);

    ASSERT_EQ(sampler.m_colliders.size(), 1u);
    EXPECT_EQ(sampler.m_colliders[0]->gameObject().name, "Ball");
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(sampler.enabled());

    // Again, after the ball has gone: a fresh, empty list.
    ball.SetActive(false);
    sampler.SetEnabled(true);
    testsupport::StepFrames(runtime, 3, STEP);
    EXPECT_TRUE(sampler.m_colliders.empty());
    EXPECT_FALSE(box.enabled());
}

} // namespace
