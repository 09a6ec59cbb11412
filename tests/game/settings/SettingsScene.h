/*
 * Puts both settings popups into a live runtime that a test then steps by hand. The constructor
 * resets the language state, loads a scene, builds the canvas, the controllers and the popups, and
 * runs a first 0.1 s. After that a test calls popup methods, advances time with Run and reads the
 * outcome through the public pointers. Load problems are kept as strings for the test to check.
 */
#pragma once
// The two popups as the game shows them, with the real fonts: a runtime, the UI system on a
// 720 x 1280 screen, tweens, the shipped translations and a save in memory, and the popups
// built by the settings builder on a canvas. For the text and screenshot tests.
#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/model/DataController.h"
#include "game/model/PrefData.h"
#include "game/settings/PopupLanguage.h"
#include "game/settings/PopupSetting.h"
#include "game/settings/SettingsBuilder.h"
#include "game/ui/UIManager.h"
#include "support/FrameSteps.h"
#include "support/TweenDriver.h"

#include <memory>
#include <string>
#include <vector>

namespace settingstest {

class SettingsScene {
public:
    static constexpr double STEP = 1.0 / 60.0;

    explicit SettingsScene(int storedLanguage) {
        const auto loaded =
            localization.Load(std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/locale");
        loadErrors = loaded.m_errors;
        // This is a static, so it outlives a scene: without the reset, the row chosen by an
        // earlier test would carry over into this one.
        game::DataController::languageIndex = -1;
        game::PrefData::SetSettingLanguageIndex(storedLanguage);
        runtime.AddSystem(ui);
        runtime.AddSystem(driver);
        runtime.scenes().LoadScene({"settings", {}});
        ui.SetScreenSize({720.0f, 1280.0f});
        canvas = &engine::ui::CreateCanvas("Canvas", {.matchWidthOrHeight = 1.0f});
        runtime.scenes()
            .activeScene()
            .CreateObject("DataController")
            .AddComponent<game::DataController>();
        manager = &runtime.scenes()
                       .activeScene()
                       .CreateObject("UIManager")
                       .AddComponent<game::UIManager>();
        const auto tuning = game::LoadPopupSettingTuning(std::string(OREVEIN_TEST_SOURCE_DIR) +
                                                         "/data/tuning/settings.json");
        tuningError = tuning.error;
        // If the tuning file fails to load, the popups are still built from default tuning, and
        // only tuningError tells the difference.
        game::SettingsPopups popups = game::BuildSettingsPopups(
            canvas->transform(),
            {.tuning = tuning.tuning.value_or(game::PopupSettingTuning{}), .uiManager = manager});
        setting = &popups.setting;
        language = &popups.language;
        Run(0.1); // Init applies the stored language
    }
    // An empty scene is loaded while both systems are still registered. They are then removed in
    // the reverse order of adding, before the members they refer to are destroyed.
    ~SettingsScene() {
        runtime.scenes().LoadScene({"end", {}});
        runtime.RemoveSystem(driver);
        runtime.RemoveSystem(ui);
    }
    SettingsScene(const SettingsScene&) = delete;
    SettingsScene& operator=(const SettingsScene&) = delete;

    void Run(double seconds) { testsupport::StepSeconds(runtime, seconds, STEP); }
    // Every label under `root`, shown or not.
    static void Labels(engine::Transform& root, std::vector<engine::ui::Text*>& out) {
        // Walks depth first and appends without clearing, so two calls can gather both popups in
        // one list. Callers skip hidden labels themselves through activeInHierarchy.
        if (auto* text = root.gameObject().GetComponent<engine::ui::Text>()) {
            out.push_back(text);
        }
        for (engine::Transform* child : root.children()) {
            Labels(*child, out);
        }
    }

    // The ASSERT macros of GoogleTest cannot be used in a constructor, so failures wait here for
    // the test body.
    std::vector<std::string> loadErrors;
    std::string tuningError;

private:
    using TweenDriver = testsupport::TweenDriver;

    // Declaration order matters: each scope takes an object declared above it, and destruction
    // runs in reverse, so the runtime goes before the store, the tweens and the texts.
    std::unique_ptr<engine::KeyValueStore> _store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope _prefs{*_store};
    engine::TweenRunner _tweens;
    engine::Tweens::Scope _tweensScope{_tweens};

public:
    engine::Localization localization;

private:
    engine::Locale::Scope _locale{localization};
    TweenDriver driver{_tweens};

public:
    engine::ui::UiSystem ui;
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::ui::Canvas* canvas = nullptr;
    game::UIManager* manager = nullptr;
    game::PopupSetting* setting = nullptr;
    game::PopupLanguage* language = nullptr;
};

} // namespace settingstest
