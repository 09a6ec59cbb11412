// Rare-find runtime costs, against a 60 Hz frame of 16.7 ms:
// - BM_PlaceFinds: the generator's first frame over the shipped map (every shovel and coin
//   bag of a fresh save): the flag strings made and flushed (memory store), and each find
//   taken from its pool, placed, configured by its asset and woken. Paid once, under the
//   loading screen.
// - BM_DetectorFrame: one frame of the detector on a floor of the shipped map, with the finds
//   in range listed and the coil following the aim: the per-frame cost of the feature.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/digging/DiggingTuning.h"
#include "game/digging/PowerupLibrary.h"
#include "game/finds/FindsLibrary.h"
#include "game/finds/FindsLooks.h"
#include "game/finds/RareFindsData.h"
#include "game/finds/RareGenerator.h"
#include "game/finds/RareObjectDetector.h"
#include "game/finds/ShovelCollectable.h"
#include "game/ores/OrePooler.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

const std::filesystem::path ROOT = OREVEIN_SOURCE_DIR;

struct Shipped {
    Shipped() {
        auto loaded = game::LoadDiggingTuning(ROOT / "data/tuning/digging.json");
        if (!loaded.tuning) {
            error = loaded.error;
            return;
        }
        digging = *loaded.tuning;
        std::vector<std::string> names;
        for (const auto& p : digging.powerups) {
            names.push_back(p.name);
        }
        finds = game::RareFindsData::Load(ROOT / "data", names, error);
    }
    game::DiggingTuning digging;
    std::optional<game::RareFindsData> finds;
    std::string error;
};

struct World {
    explicit World(const Shipped& data) {
        std::string error;
        auto layers = engine::PhysicsLayers::LoadFile(
            (ROOT / "data/level/physics_layers.json").string(), error);
        engine::PhysicsLayers::SetActive(layers.value_or(engine::PhysicsLayers{}));
        scene = &runtime.scenes().LoadScene({"bench", {}});
        pooler = &scene->CreateObject("OrePooler").AddComponent<game::OrePooler>();
        pooler->m_coinBags =
            game::Pool(game::MakeCoinBagPrefab({}), data.finds->tuning.coinBagPool);
        pooler->m_shovels =
            game::Pool(game::MakeShovelFindPrefab({}), data.finds->tuning.shovelPool);
        engine::GameObject& home = scene->CreateObject("OreGenerator");
        powerups = &home.AddComponent<game::PowerupLibrary>(data.digging);
        library = &home.AddComponent<game::FindsLibrary>(*data.finds, powerups);
    }
    ~World() { scene->DestroyAll(); }
    game::RareGenerator& Generator(engine::GameObject& on) {
        auto& g = on.AddComponent<game::RareGenerator>();
        g.m_preset = &library->m_map;
        return g;
    }
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefs{*store};
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld physics{runtime};
    engine::Scene* scene = nullptr;
    game::OrePooler* pooler = nullptr;
    game::PowerupLibrary* powerups = nullptr;
    game::FindsLibrary* library = nullptr;
};

void BM_PlaceFinds(benchmark::State& state) {
    const Shipped data;
    if (!data.finds) {
        state.SkipWithError(data.error.c_str());
        return;
    }
    World w(data);
    w.runtime.Step(0.02); // the pools are made
    std::size_t placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject& host = w.scene->CreateObject("Rare");
        game::RareGenerator& generator = w.Generator(host);
        state.ResumeTiming();
        w.runtime.Step(0.02); // its first frame places every find
        state.PauseTiming();
        placed += generator.placed().size();
        for (engine::GameObject* o : generator.placed()) {
            if (o->GetComponent<game::ShovelCollectable>() != nullptr) {
                w.pooler->m_shovels.Return(*o); // not routed by the pooler
            } else {
                w.pooler->Return(*o);
            }
        }
        engine::Destroy(host);
        auto fresh = engine::KeyValueStore::CreateInMemory();
        engine::Prefs::Install(fresh.get());
        w.store = std::move(fresh);
        w.runtime.Step(0.02);
        state.ResumeTiming();
    }
    state.counters["finds_placed"] =
        static_cast<double>(placed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlaceFinds)->Unit(benchmark::kMicrosecond);

void BM_DetectorFrame(benchmark::State& state) {
    const Shipped data;
    if (!data.finds) {
        state.SkipWithError(data.error.c_str());
        return;
    }
    World w(data);
    engine::GameObject& host = w.scene->CreateObject("Rare");
    game::RareGenerator& generator = w.Generator(host);
    w.runtime.Step(0.02);
    // Stand by the first find, looking past it, turning a little every frame.
    const engine::Vec3 at = generator.placed().front()->transform().position();
    engine::GameObject& eye = w.scene->CreateObject("Eye");
    eye.transform().SetPosition(at + engine::Vec3{0.0f, 0.0f, -3.0f});
    auto& detector = eye.AddComponent<game::RareObjectDetector>();
    detector.m_range = data.finds->tuning.detectorRange;
    w.runtime.Step(0.02);
    float yaw = 0.0f;
    for (auto _ : state) {
        yaw += 3.0f;
        eye.transform().SetEulerAngles({0.0f, yaw, 0.0f});
        w.runtime.Step(0.02);
    }
    state.counters["finds_in_range"] = static_cast<double>(detector.m_rareObjects.size());
    state.counters["finds_placed"] = static_cast<double>(generator.placed().size());
}
BENCHMARK(BM_DetectorFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
