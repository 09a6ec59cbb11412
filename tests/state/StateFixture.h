#pragma once
// A game scene in miniature for the game-state objects: a runtime stepped at 60 Hz, a store
// in memory, and recording stand-ins for the collaborators the objects call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/state/IDigToolSwitch.h"
#include "game/state/IHudSwitches.h"
#include "game/state/ILampPool.h"
#include "game/state/IOreLedger.h"
#include "game/state/RunStats.h"

namespace statetest {

constexpr double STEP = 1.0 / 60.0;

// Every call of a stand-in, in order, as "who:what".
using Journal = std::vector<std::string>;

class RecordingLedger final : public game::IOreLedger {
public:
    explicit RecordingLedger(Journal& journal) : _journal(journal) {}
    void InitiateExistingChunks() override { _journal.push_back("ores:InitiateExistingChunks"); }
    // Keeps the address without reading the ore, so a test may pass a made-up one.
    void TakeOre(game::OreBase& ore, bool launched) override { taken.push_back({&ore, launched}); }
    struct Take {
        game::OreBase* ore;
        bool launched;
    };
    std::vector<Take> taken;

private:
    Journal& _journal;
};

class RecordingHud final : public game::IHudSwitches {
public:
    explicit RecordingHud(Journal& journal) : _journal(journal) {}
    void ActiveInteract(bool active) override { _journal.push_back(active ? "hud:interact on" : "hud:interact off"); }
    void CheckOffJetPack() override { _journal.push_back("hud:jetpack off"); }
    void CheckOffAutoDig() override { _journal.push_back("hud:autodig off"); }

private:
    Journal& _journal;
};

class RecordingTools final : public game::IDigToolSwitch {
public:
    explicit RecordingTools(Journal& journal) : _journal(journal) {}
    void SetDigtoolState(bool state) override { _journal.push_back(state ? "tools:on" : "tools:off"); }
    void UpgradeTool() override { _journal.push_back("tools:UpgradeTool"); }

private:
    Journal& _journal;
};

// Lamps made on demand in the scene, inactive, as a pool hands them out.
class SceneLampPool final : public game::ILampPool {
public:
    explicit SceneLampPool(engine::Scene& scene) : _scene(scene) {}
    // Never runs out and never returns null. The scene owns the lamps, so handedOut holds plain
    // pointers that are valid while those lamps exist.
    engine::GameObject* TakeLamp() override {
        engine::GameObject& lamp = _scene.CreateObject("Lamp");
        lamp.SetActive(false);
        handedOut.push_back(&lamp);
        return &lamp;
    }
    std::vector<engine::GameObject*> handedOut;

private:
    engine::Scene& _scene;
};

class RecordingAnalytics final : public engine::IAnalytics {
public:
    void LogEvent(std::string_view sink, std::string_view eventName,
                  std::span<const engine::AnalyticsParam> params) override {
        // Parameters are recorded by number alone: an event without any reads
        // "firebase:level_fail:0". The views are copied into strings, as their text need not
        // outlive the call.
        events.push_back(std::string(sink) + ":" + std::string(eventName) + ":" + std::to_string(params.size()));
    }
    std::vector<std::string> events;
};

class StateFixture : public ::testing::Test {
protected:
    StateFixture() {
        // The statistics are reached through static calls, so deaths from an earlier test in the
        // process could otherwise be counted here.
        game::RunStats::Reset();
        engine::Services::InstallAnalytics(&analytics);
        scene = &runtime.scenes().LoadScene({"Game", {}});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Step(STEP);
        }
    }
    // The added half rounds to the nearest frame: 2.5 s is 150 frames even if the division yields
    // slightly less than 150.
    void Seconds(double s) { Frames(static_cast<int>(s / STEP + 0.5)); }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefs{*store};
    engine::Services::Scope services;
    RecordingAnalytics analytics;
    Journal journal;
    RecordingLedger ledger{journal};
    RecordingHud hud{journal};
    RecordingTools tools{journal};
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld physics{runtime};
    engine::Scene* scene = nullptr;
};

} // namespace statetest
