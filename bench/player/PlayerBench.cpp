// The player's frame: the movement reading keyboard and mouse, walking, looking and flying
// with the jetpack on the real character controller over a floor, with the battery saved at
// every thrust frame. One iteration is one 60 Hz runtime frame (its fixed physics steps
// included), so the time is what the player costs a frame against the 16.7 ms budget.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HeadlessInput.h"
#include "engine/platform/InputSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/model/DataController.h"
#include "game/player/CharacterMovement.h"
#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerTuning.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_PlayerFrame(benchmark::State& state) {
    const bool jetpack = state.range(0) != 0;
    auto store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefs{*store};
    engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld world{runtime};
    engine::InputSystem input;
    runtime.AddSystem(input);
    engine::HeadlessInput fake{input};
    engine::Scene& scene = runtime.scenes().LoadScene({"bench", {}});
    scene.CreateObject("DataController").AddComponent<game::DataController>();
    engine::GameObject& floor = scene.CreateObject("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>(engine::Vec3{4000.0f, 1.0f, 4000.0f});
    game::PlayerTuning tuning;
    tuning.movement.jetpackEnergyConsumption = 0.0f; // never runs dry during the run
    const game::PlayerObjects player = game::BuildPlayer(scene, tuning, {});
    player.movement->SwitchPlatform();
    fake.KeyDown(engine::KeyCode::W);
    for (int i = 0; i < 30; ++i) {
        runtime.Step(1.0 / 60.0);
    }
    if (jetpack) {
        player.movement->Jetpack(true);
    }
    for (auto _ : state) {
        fake.MouseMoveBy({2.0f, 0.5f});
        runtime.Step(1.0 / 60.0);
    }
    runtime.RemoveSystem(input);
}
BENCHMARK(BM_PlayerFrame)->Arg(0)->Arg(1)->ArgName("jetpack")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
