#pragma once
// A runtime with one scene and an in-memory store, stepped at 50 Hz: for the tests that
// need no ground.
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/model/RunStats.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>
#include <memory>

namespace diggingtest {

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        game::RunStats::Reset();
        runtime.AddSystem(animation);
        scene = &runtime.scenes().LoadScene(engine::SceneDefinition{"tools", {}});
    }
    ~SceneFixture() override { scene->DestroyAll(); }

    void Steps(int n) { testsupport::StepFrames(runtime, n, 0.02); }
    // Frames of 0.02 s until the game clock reads `seconds`.
    void RunTo(double seconds) {
        while (engine::Time::timeAsDouble() < seconds - 1e-9) {
            Steps(1);
        }
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefs{*store};
    engine::AnimationSystem animation;
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::Scene* scene = nullptr;
};

} // namespace diggingtest
