// Ore runtime costs, against a 60 Hz frame of 16.7 ms:
// - BM_UnlockChunk: unlocking one chunk of the shipped map at a dig point, with the pool
//   prepared as the game prepares it: the status string written and flushed (memory store),
//   and the chunk's 16 to 22 ores taken from the pool, placed, given their look and woken.
// - BM_FixedStepBuriedOres: one physics step with N buried ores whose sensing volumes are
//   off, as they are between checks, against the same ores with their volumes left on, all
//   crossing a ground surface. The difference is what switching the volume off saves.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/ores/OreChunkMath.h"
#include "game/ores/OreGameData.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OrePooler.h"
#include "game/ores/OrePrefabs.h"
#include "game/ores/TestOre.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using engine::Vec3;

struct World {
    World() {
        std::string error;
        auto layers = engine::PhysicsLayers::LoadFile(
            std::string(OREVEIN_SOURCE_DIR) + "/data/level/physics_layers.json", error);
        engine::PhysicsLayers::SetActive(layers.value_or(engine::PhysicsLayers{}));
        scene = &runtime.scenes().LoadScene({"bench", {}});
    }
    ~World() { scene->DestroyAll(); }
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefs{*store};
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld physics{runtime};
    engine::Scene* scene = nullptr;
};

void BM_UnlockChunk(benchmark::State& state) {
    World w;
    auto data = game::OreGameData::Load(game::OreAssetPaths::UnderRoot(OREVEIN_SOURCE_DIR));
    if (!data) {
        state.SkipWithError(data.error().c_str());
        return;
    }
    auto& pooler = w.scene->CreateObject("OrePooler").AddComponent<game::OrePooler>();
    pooler.m_ores = game::Pool(game::MakeOrePrefab({}), 48);
    auto& generator = w.scene->CreateObject("OreGenerator").AddComponent<game::OreGenerator>();
    generator.m_chunkSize = data.value().m_settings.m_chunkSize;
    generator.m_mapSize = data.value().m_settings.m_mapSize;
    generator.m_mapSO = &data.value().m_map;
    w.runtime.Step(0.02);

    std::size_t ores = 0;
    for (auto _ : state) {
        generator.UnlockChunkAtChunkPos({0, 0, 0}); // a top chunk: 22 ores
        state.PauseTiming();
        ores += pooler.m_ores.actives.size();
        while (!pooler.m_ores.actives.empty()) {
            pooler.Return(*pooler.m_ores.actives.back());
        }
        generator.m_chunkPosList.clear();
        // A fresh store forgets the chunk's key, so the next unlock is a first one again.
        auto fresh = engine::KeyValueStore::CreateInMemory();
        engine::Prefs::Install(fresh.get());
        w.store = std::move(fresh);
        state.ResumeTiming();
    }
    state.counters["ores_per_chunk"] =
        static_cast<double>(ores) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UnlockChunk)->Unit(benchmark::kMicrosecond);

void BM_FixedStepBuriedOres(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool sensing = state.range(1) != 0;
    World w;
    // A ground surface at y = 0 under a 35 x 35 m area; the ores sit on it in a grid.
    auto mesh = std::make_shared<engine::CollisionMesh>();
    const int cells = 35;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            mesh->vertices.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
        }
    }
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            const std::uint32_t a = z * (cells + 1) + x;
            mesh->indices.insert(mesh->indices.end(),
                                 {a, a + cells + 1, a + 1, a + 1, a + cells + 1, a + cells + 2});
        }
    }
    engine::GameObject& ground = w.scene->CreateObject("ground");
    ground.layer = engine::LayerMask::NameToLayer("Ground");
    ground.AddComponent<engine::MeshCollider>(mesh);
    const engine::Prefab prefab = game::MakeOrePrefab({});
    const int side = 32;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& ore = w.scene->Instantiate(prefab);
        ore.transform().SetPosition({0.5f + 1.1f * static_cast<float>(i % side), 0.05f,
                                     0.5f + 1.1f * static_cast<float>(i / side % side)});
        if (sensing) {
            ore.GetComponent<game::TestOre>()->m_triggerCollider->SetEnabled(true);
        }
    }
    for (int i = 0; i < 5; ++i) {
        w.runtime.Step(0.02);
    }
    for (auto _ : state) {
        w.runtime.Step(0.02);
    }
    state.counters["trigger_pairs"] = w.physics.triggerPairCount();
}
BENCHMARK(BM_FixedStepBuriedOres)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->ArgNames({"ores", "sensing"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
