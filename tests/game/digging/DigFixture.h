#pragma once
// A small dig world for the tool tests: a runtime stepped at 50 Hz with physics, the
// animation system and a flat terrain (ground at y = 0) whose chunks are physics ground on
// the game's "Ground" layer. The game's layer table is active; the store is in memory.
#include "engine/anim/AnimationSystem.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/jobs/JobPool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainColliderSink.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/terrain/Terrain.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "game/digging/DigToolInfo.h"
#include "game/model/RunStats.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace diggingtest {

// Hands the terrain's finished work over at the start of every frame, as the game does.
class TerrainTick final : public engine::EngineSystem {
public:
    engine::terrain::Terrain* terrain = nullptr;
    void OnFrameStart() override {
        if (terrain != nullptr) {
            terrain->ProcessFinished();
        }
    }
};

class DigFixture : public ::testing::Test {
protected:
    static constexpr double STEP = 0.02;

    DigFixture() {
        std::string error;
        const auto layers =
            engine::PhysicsLayers::LoadFile("data/level/physics_layers.json", error);
        EXPECT_TRUE(layers.has_value()) << error;
        if (layers) {
            engine::PhysicsLayers::SetActive(*layers);
        }
        GROUND = engine::LayerMask::NameToLayer("Ground");
        ORE = engine::LayerMask::NameToLayer("Ore");
        COLLECTABLE = engine::LayerMask::NameToLayer("Collectable");
        BLOCKING = engine::LayerMask::NameToLayer("Blocking");
        game::RunStats::Reset();

        runtime.AddSystem(tick);
        runtime.AddSystem(animation);
        scene = &runtime.scenes().LoadScene(engine::SceneDefinition{"dig", {}});

        engine::terrain::TerrainSettings s;
        s.m_voxelSize = 0.5f;
        s.m_chunkVoxels = 16; // 8 m chunks
        s.m_worldMin = {-16.0f, -16.0f, -16.0f};
        s.m_worldMax = {16.0f, 8.0f, 16.0f};
        s.m_digMin = {-16.0f, -14.0f, -16.0f};
        s.m_digMax = {16.0f, 8.0f, 16.0f};
        s.m_reliefAmplitude = 0.0f;
        terrainRoot = &scene->CreateObject("Terrain");
        sink = std::make_unique<engine::TerrainColliderSink>(terrainRoot->transform(), GROUND);
        auto created = engine::terrain::Terrain::Create(
            s, pool, engine::terrain::TerrainSinks{nullptr, sink.get()}, nullptr);
        EXPECT_TRUE(created.m_terrain) << created.m_error;
        terrain = std::move(created.m_terrain);
        if (terrain) {
            terrain->ProcessFinished();
            EXPECT_TRUE(terrain->ProcessUntilIdle());
        }
        tick.terrain = terrain.get();

        rig = &scene->CreateObject("ToolRig");
        info = &rig->AddComponent<game::DigToolInfo>(Layers(), nullptr, terrain.get());
    }

    ~DigFixture() override {
        tick.terrain = nullptr;
        terrain.reset();
        scene->DestroyAll();
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    }

    [[nodiscard]] game::DigLayers Layers() const {
        game::DigLayers l;
        l.pickable = engine::LayerMask::Of(COLLECTABLE);
        l.ground = engine::LayerMask::Of(GROUND);
        l.item = engine::LayerMask::Of(ORE);
        l.blocking = engine::LayerMask::Of(BLOCKING);
        return l;
    }

    void Steps(int n) { testsupport::StepFrames(runtime, n, STEP); }
    // Steps until the terrain has applied every request and run its callbacks.
    void Settle() {
        ASSERT_TRUE(terrain->ProcessUntilIdle());
        Steps(1);
    }

    // An object at `position` looking along `euler` (degrees; pitch 90 looks straight down).
    engine::GameObject& Eye(const std::string& name, const engine::Vec3& position,
                            const engine::Vec3& euler = {90.0f, 0.0f, 0.0f}) {
        engine::GameObject& o = scene->CreateObject(name);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        return o;
    }

    engine::GameObject& Box(const std::string& name, const engine::Vec3& center,
                            const engine::Vec3& size, int layer) {
        engine::GameObject& o = scene->CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(center);
        o.AddComponent<engine::BoxCollider>(size);
        return o;
    }

    // How solid the ground is at `p`: negative in solid ground.
    [[nodiscard]] float Field(const engine::Vec3& p) const { return terrain->FieldValue(p); }

    int GROUND = -1;
    int ORE = -1;
    int COLLECTABLE = -1;
    int BLOCKING = -1;

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefs{*store};
    engine::TweenRunner tweens; // the notices' timers
    engine::Tweens::Scope tweensScope{tweens};
    // Systems before the runtime: they must outlive their registration.
    TerrainTick tick;
    engine::AnimationSystem animation;
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld physics{runtime};
    engine::jobs::JobPool pool{engine::jobs::JobPoolSettings{.m_workerCount = 2}};
    engine::Scene* scene = nullptr;
    engine::GameObject* terrainRoot = nullptr;
    std::unique_ptr<engine::TerrainColliderSink> sink;
    std::unique_ptr<engine::terrain::Terrain> terrain;
    engine::GameObject* rig = nullptr;
    game::DigToolInfo* info = nullptr;
};

} // namespace diggingtest
