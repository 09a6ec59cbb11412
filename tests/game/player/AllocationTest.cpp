// The movement promises no allocation per frame: this program counts heap allocations over
// frames of walking, looking and flying with the jetpack (the battery saved at every thrust
// frame), with the real controller on a floor.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HeadlessInput.h"
#include "engine/platform/InputSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/model/DataController.h"
#include "game/player/CharacterMovement.h"
#include "game/player/EnergyScript.h"
#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerTuning.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(PlayerAllocation, WalkingLookingAndFlyingAllocateNothingPerFrame) {
    using testsupport::AllocationCounter;
    auto store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefs{*store};
    engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld world{runtime};
    engine::InputSystem input;
    runtime.AddSystem(input);
    engine::HeadlessInput fake{input};
    engine::Scene& scene = runtime.scenes().LoadScene({"alloc", {}});
    scene.CreateObject("DataController").AddComponent<game::DataController>();
    engine::GameObject& floor = scene.CreateObject("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>(engine::Vec3{200.0f, 1.0f, 200.0f});
    game::PlayerTuning tuning;
    tuning.movement.jetpackEnergyConsumption = 0.01f; // lasts the whole flight
    const game::PlayerObjects player =
        game::BuildPlayer(scene, tuning, {.spawn = {0.0f, 0.05f, 0.0f}});
    player.movement->SwitchPlatform();      // keyboard and mouse
    store->SetFloat("user_energy", 100.0f); // the key exists before the counted frames write it

    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            fake.MouseMoveBy({3.0f, 1.0f});
            runtime.Step(1.0 / 60.0);
        }
    };
    fake.KeyDown(engine::KeyCode::W);
    fake.KeyDown(engine::KeyCode::D);
    frames(60); // warm up: first frames, first moves, the footstep state
    player.movement->Jetpack(true);
    frames(30);

    AllocationCounter::Start();
    frames(120);
    const long during = AllocationCounter::Stop();
    EXPECT_EQ(during, 0) << "allocations over 120 frames\n" << AllocationCounter::Where();
    EXPECT_LT(player.energy->m_currentValue, 99.0f) << "the thrust drew (and saved) battery";
    EXPECT_GT(player.player->transform().position().y, 1.0f);
    runtime.RemoveSystem(input);
}

} // namespace
