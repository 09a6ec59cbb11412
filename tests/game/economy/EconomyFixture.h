#pragma once
// A headless game-scene stand-in for the economy: a runtime stepped at 50 Hz (one fixed
// step per frame), a physics world with the default layer table, an in-memory store, the
// shipped translations and fresh run counters.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace economytest {

class EconomyFixture : public ::testing::Test {
protected:
    static constexpr double STEP = 0.02;

    EconomyFixture() {
        EXPECT_TRUE(localization.Load(std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/locale").Ok());
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
        game::RunStats::Reset();
        scene = &runtime.scenes().LoadScene(engine::SceneDefinition{"economy", {}});
    }
    ~EconomyFixture() override {
        scene->DestroyAll();
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    }

    void Frames(int n) { testsupport::StepFrames(runtime, n, STEP); }
    void Seconds(double s) { testsupport::StepSeconds(runtime, s, STEP); }

    engine::GameObject& Make(const std::string& name,
                             const engine::Vec3& position = engine::Vec3{0.0f}, int layer = 0) {
        engine::GameObject& o = scene->CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(position);
        return o;
    }
    engine::BoxCollider& Box(const std::string& name, const engine::Vec3& center,
                             const engine::Vec3& size, int layer = 0) {
        return Make(name, center, layer).AddComponent<engine::BoxCollider>(size);
    }

    // Declared before the runtime: its objects still reach these while they end.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefsScope{*store};
    engine::Localization localization;
    engine::Locale::Scope localeScope{localization};
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld world{runtime};
    engine::Scene* scene = nullptr;
};

} // namespace economytest
