#pragma once
// A game scene in miniature for the game-state objects: a runtime stepped at 60 Hz, a store
// in memory, and recording stand-ins for the collaborators the objects call.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/model/RunStats.h"
#include "support/AnalyticsReady.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace statetest {

constexpr double STEP = 1.0 / 60.0;

// Every call of a stand-in, in order, as "who:what".
using Journal = std::vector<std::string>;

class RecordingAnalytics final : public engine::IAnalytics {
public:
    void LogEvent(std::string_view sink, std::string_view eventName,
                  std::span<const engine::AnalyticsParam> params) override {
        events.push_back(std::string(sink) + ":" + std::string(eventName) + ":" +
                         std::to_string(params.size()));
    }
    std::vector<std::string> events;
};

class StateFixture : public ::testing::Test {
protected:
    StateFixture() {
        game::RunStats::Reset();
        engine::Services::InstallAnalytics(&analytics);
        scene = &runtime.scenes().LoadScene({"Game", {}});
    }
    void Frames(int n) { testsupport::StepFrames(runtime, n, STEP); }
    void Seconds(double s) { testsupport::StepSeconds(runtime, s, STEP); }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefs{*store};
    engine::Services::Scope services;
    RecordingAnalytics analytics;
    testsupport::AnalyticsReady analyticsReady;
    Journal journal;
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld physics{runtime};
    engine::Scene* scene = nullptr;
};

} // namespace statetest
