#pragma once
// The tutorial on a headless game-scene stand-in: the UI shell fixture (60 Hz, shipped
// translations, tweens, in-memory store) with the cached player state, the real HUD and
// bag, the UI manager, a player camera at the origin looking along +z, the three targets,
// an analytics recorder and the tutorial built by its builder, as the game builds it.
#include "ShellFixture.h"
#include "engine/render/Camera.h"
#include "engine/services/IAnalytics.h"
#include "engine/ui/OffscreenMarker.h"
#include "engine/ui/Text.h"
#include "game/model/DataController.h"
#include "game/model/IBatteryTutorial.h"
#include "game/model/ITutorSteps.h"
#include "game/model/PrefData.h"
#include "game/ores/Inventory.h"
#include "game/tutorial/IndicatorScript.h"
#include "game/tutorial/PanelTutorial.h"
#include "game/tutorial/TutorManager.h"
#include "game/tutorial/TutorialBuilder.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"
#include "support/AnalyticsReady.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tutorialtest {

class RecordingAnalytics final : public engine::IAnalytics {
public:
    void LogEvent(std::string_view, std::string_view eventName,
                  std::span<const engine::AnalyticsParam>) override {
        events.emplace_back(eventName);
    }
    [[nodiscard]] int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    std::vector<std::string> events;
};

class RecordingRate final : public game::TutorManager::IRateControl {
public:
    void ShowRate() override { ++shown; }
    int shown = 0;
};

class TutorialFixture : public gameuitest::ShellFixture {
protected:
    TutorialFixture() {
        engine::Services::InstallAnalytics(&analytics);
        data = &scene->CreateObject("DataController").AddComponent<game::DataController>();
        bag = &scene->CreateObject("Bag").AddComponent<game::Inventory>();
        bag->m_maxAmount = 10;
        engine::GameObject& view = scene->CreateObject("PlayerCamera");
        camera = &view.AddComponent<engine::Camera>();
        camera->SetAspect(720.0f / 1280.0f);
        dig = &Target("DigSpot", {0.0f, 0.0f, 10.0f});
        sell = &Target("SellTable", {-8.0f, 0.0f, 4.0f});
        upgrade = &Target("UpgradeTable", {8.0f, 0.0f, 4.0f});
    }
    ~TutorialFixture() override {
        engine::Services::InstallAnalytics(nullptr);
        // A manager left registered must not leak into the next test.
        game::ITutorSteps::Instance = nullptr;
        game::IBatteryTutorial::Instance = nullptr;
        game::TutorManager::Instance = nullptr;
    }

    engine::Transform& Target(const char* name, engine::Vec3 at) {
        engine::GameObject& o = scene->CreateObject(name);
        o.transform().SetPosition(at);
        return o.transform();
    }

    // The HUD and UI manager, then the tutorial; `frames` frames run after.
    void Build(int frames = 1) {
        hud = std::make_unique<game::HudParts>(game::BuildHud(root()));
        manager = &scene->CreateObject("UIManager").AddComponent<game::UIManager>();
        manager->panelGameplay = &hud->panel;
        tutorial = std::make_unique<game::TutorialParts>(game::BuildTutorial(*scene, root(),
                                                                             {.camera = camera,
                                                                              .digTarget = dig,
                                                                              .sell = sell,
                                                                              .upgrade = upgrade,
                                                                              .uiManager = manager,
                                                                              .rate = &rate}));
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }
    game::TutorManager& Tutor() { return tutorial->manager; }
    game::PanelTutorial& Panel() { return tutorial->panel; }
    // A milestone as the gameplay code reports it: only through the published instance.
    static void Report(int step) {
        if (game::ITutorSteps::Instance != nullptr) {
            game::ITutorSteps::Instance->NextTutor(step);
        }
    }
    static void LowBattery() {
        if (game::IBatteryTutorial::Instance != nullptr) {
            game::IBatteryTutorial::Instance->SetEnergyTutor();
        }
    }
    [[nodiscard]] bool BoxShown() const {
        return tutorial->panel.box() != nullptr && tutorial->panel.box()->activeSelf();
    }
    [[nodiscard]] std::string BoxText() const { return tutorial->panel.txtContent->text; }
    static std::string Tr(const char* term) { return engine::Locale::Translate(term); }

    RecordingAnalytics analytics;
    testsupport::AnalyticsReady analyticsReady;
    RecordingRate rate;
    game::DataController* data = nullptr;
    game::Inventory* bag = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* dig = nullptr;
    engine::Transform* sell = nullptr;
    engine::Transform* upgrade = nullptr;
    std::unique_ptr<game::HudParts> hud;
    game::UIManager* manager = nullptr;
    std::unique_ptr<game::TutorialParts> tutorial;
};

} // namespace tutorialtest
