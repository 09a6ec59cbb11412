// Digging benchmark. The scene: a flat 32 x 24 x 32 m terrain at the game's grid (0.25 m
// voxels, 8 m chunks) with its chunk colliders, the shipped tuning's shovel, and 25 buried
// ores (probes that count their activations) around each dig point.
//
// Measured on the main thread, which is where the tools run:
//  - dig_call: one Dig() (the dig ray, the request queued to the terrain, the battery, the
//    marker test), without the terrain's background work;
//  - release: the ore release after a dig (the overlap query into the 20-collider buffer and
//    20 activations);
//  - swing_advance: one animator update of the shovel's swing (six curves on one transform).
// Prints one JSON object with mean and p99 in microseconds and as fractions of a 60 Hz frame.
// `--quick` runs fewer repetitions.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/jobs/JobPool.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainColliderSink.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/terrain/Terrain.h"
#include "game/digging/DigToolInfo.h"
#include "game/digging/DiggingTuning.h"
#include "game/digging/ShovelScript.h"
#include "game/digging/ToolAnimations.h"
#include "game/ores/IActivatable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double FRAME_US = 1e6 / 60.0;

class CountingOre : public engine::Component, public game::IActivatable {
public:
    void Activate() override { ++activations; }
    void ForceActivate() override { ++activations; }
    long activations = 0;
};

struct Stats {
    double mean = 0.0;
    double p99 = 0.0;
};

Stats Summarise(std::vector<double> us) {
    Stats s;
    if (us.empty()) {
        return s;
    }
    for (double v : us) {
        s.mean += v;
    }
    s.mean /= static_cast<double>(us.size());
    std::sort(us.begin(), us.end());
    s.p99 = us[std::min(us.size() - 1,
                        static_cast<std::size_t>(0.99 * static_cast<double>(us.size())))];
    return s;
}

nlohmann::json Entry(const Stats& s) {
    return {{"mean_us", s.mean},
            {"p99_us", s.p99},
            {"mean_frame_fraction", s.mean / FRAME_US},
            {"p99_frame_fraction", s.p99 / FRAME_US}};
}

int Run(bool quick) {
    const std::string root = OREVEIN_SOURCE_DIR;
    std::string error;
    auto layers = engine::PhysicsLayers::LoadFile(root + "/data/level/physics_layers.json", error);
    auto tuning = game::LoadDiggingTuning(root + "/data/tuning/digging.json");
    if (!layers || !tuning.tuning) {
        std::fprintf(stderr, "digging_bench: %s%s\n", error.c_str(), tuning.error.c_str());
        return 1;
    }
    engine::PhysicsLayers::SetActive(*layers);
    const int ground = engine::LayerMask::NameToLayer("Ground");
    const int ore = engine::LayerMask::NameToLayer("Ore");

    auto store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefs(*store);
    engine::Runtime runtime;
    engine::PhysicsWorld physics(runtime);
    engine::jobs::JobPool pool(engine::jobs::JobPoolSettings{.m_workerCount = 2});
    engine::Scene& scene = runtime.scenes().LoadScene(engine::SceneDefinition{"bench", {}});

    engine::terrain::TerrainSettings s;
    s.m_worldMin = {-16.0f, -16.0f, -16.0f};
    s.m_worldMax = {16.0f, 8.0f, 16.0f};
    s.m_digMin = s.m_worldMin;
    s.m_digMax = s.m_worldMax;
    s.m_reliefAmplitude = 0.0f;
    engine::GameObject& terrainRoot = scene.CreateObject("Terrain");
    engine::TerrainColliderSink sink(terrainRoot.transform(), ground);
    auto created = engine::terrain::Terrain::Create(s, pool, {nullptr, &sink}, nullptr);
    if (!created.m_terrain) {
        std::fprintf(stderr, "digging_bench: %s\n", created.m_error.c_str());
        return 1;
    }
    engine::terrain::Terrain& terrain = *created.m_terrain;
    terrain.ProcessFinished();
    terrain.ProcessUntilIdle(120.0);

    engine::GameObject& rig = scene.CreateObject("Rig");
    game::DigLayers masks;
    masks.ground = engine::LayerMask::Of(ground);
    masks.item = engine::LayerMask::Of(ore);
    masks.blocking = engine::LayerMask::Of(engine::LayerMask::NameToLayer("Blocking"));
    masks.pickable = engine::LayerMask::Of(engine::LayerMask::NameToLayer("Collectable"));
    auto& info = rig.AddComponent<game::DigToolInfo>(masks, nullptr, &terrain);
    engine::GameObject& eye = scene.CreateObject("Eye");
    eye.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& shovel = eye.AddComponent<game::ShovelScript>(tuning.tuning->shovel);
    shovel.m_toolInfo = &info;
    runtime.Step(1.0 / 60.0);

    // Ores: a 5 x 5 grid under each of the dig points used below.
    const int points = quick ? 16 : 64;
    std::vector<engine::Vec3> digPoints;
    for (int i = 0; i < points; ++i) {
        const float x = -12.0f + 3.0f * static_cast<float>(i % 8);
        const float z = -12.0f + 3.0f * static_cast<float>(i / 8 % 8);
        digPoints.emplace_back(x, 1.5f, z);
        for (int k = 0; k < 25; ++k) {
            engine::GameObject& o = scene.CreateObject("Ore");
            o.layer = ore;
            o.transform().SetPosition({x + 0.2f * static_cast<float>(k % 5) - 0.4f, -0.6f,
                                       z + 0.2f * static_cast<float>(k / 5) - 0.4f});
            o.AddComponent<engine::SphereCollider>(0.08f);
            o.AddComponent<CountingOre>();
        }
    }
    engine::Physics::SyncTransforms();

    std::vector<double> digUs;
    std::vector<double> releaseUs;
    const int rounds = quick ? 2 : 6;
    for (int r = 0; r < rounds; ++r) {
        for (const engine::Vec3& p : digPoints) {
            eye.transform().SetPosition(p);
            const auto t0 = Clock::now();
            const bool dug = shovel.Dig();
            const auto t1 = Clock::now();
            if (dug) {
                digUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            }
            const engine::Vec3 centre{p.x, -0.3f, p.z};
            const auto t2 = Clock::now();
            std::fill(shovel.m_results.begin(), shovel.m_results.end(), nullptr);
            if (shovel.CheckEngageOverlapAtPos(centre)) {
                for (engine::Collider* c : shovel.m_results) {
                    if (c == nullptr) {
                        break;
                    }
                    if (auto* a = c->gameObject().GetComponent<game::IActivatable>()) {
                        shovel.SetActiveMode(*a);
                    }
                }
            }
            const auto t3 = Clock::now();
            releaseUs.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
        }
        terrain.ProcessUntilIdle(120.0); // the background work is not what is measured
        runtime.Step(1.0 / 60.0);
    }

    // The swing: the shovel model's animator, advanced at 60 Hz through whole swings.
    engine::GameObject& model = scene.CreateObject("ShovelModel");
    engine::GameObject& swing = scene.CreateObject("Swing", &model.transform());
    (void)swing;
    auto& animator =
        model.AddComponent<engine::Animator>(game::MakeShovelController(tuning.tuning->swing));
    std::vector<double> advanceUs;
    const int frames = quick ? 600 : 6000;
    for (int f = 0; f < frames; ++f) {
        if (f % 48 == 0) {
            animator.CrossFadeInFixedTime("DigAnim", 0.2f);
        }
        const auto t0 = Clock::now();
        animator.Advance(1.0f / 60.0f);
        const auto t1 = Clock::now();
        advanceUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }

    nlohmann::json out;
    out["digs_measured"] = digUs.size();
    out["dig_call"] = Entry(Summarise(digUs));
    out["release"] = Entry(Summarise(releaseUs));
    out["swing_advance"] = Entry(Summarise(advanceUs));
    std::printf("%s\n", out.dump(2).c_str());
    scene.DestroyAll();
    engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
        } else {
            std::fprintf(stderr, "digging_bench: unknown option '%s' (only --quick is known)\n",
                         argv[i]);
            return 2;
        }
    }
    return Run(quick);
}
