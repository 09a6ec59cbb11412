#pragma once
// A headless game-scene stand-in for the UI shell: a runtime stepped at a fixed 60 Hz, the
// UI system without fonts on a 720 x 1280 screen, silent audio, tweens driven by both
// clocks, an in-memory store, the shipped translations and a network whose reachability
// the test sets.
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/services/ForcedNetworkStatus.h"
#include "engine/services/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "support/TweenDriver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace gameuitest {

constexpr double STEP = 1.0 / 60.0;

using testsupport::TweenDriver;

inline engine::ui::UiSystemSettings NoFonts() {
    engine::ui::UiSystemSettings s;
    s.loadFonts = false;
    return s;
}

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        EXPECT_TRUE(localization.Load(std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/locale").Ok());
        engine::Services::InstallNetwork(&network);
        runtime.AddSystem(ui);
        runtime.AddSystem(audio);
        runtime.AddSystem(driver);
        scene = &runtime.scenes().LoadScene({"gameui", {}});
        ui.SetScreenSize({720.0f, 1280.0f});
        canvas = &engine::ui::CreateCanvas("Canvas", {.matchWidthOrHeight = 1.0f});
    }
    ~ShellFixture() override {
        runtime.RemoveSystem(driver);
        runtime.RemoveSystem(audio);
        runtime.RemoveSystem(ui);
    }

    engine::Transform& root() { return canvas->transform(); }

    // One frame; the fingers held down (Press) stay on the screen.
    void Frame() {
        ui.SubmitPointers(_held);
        runtime.Step(STEP);
        for (engine::ui::PointerInput& finger : _held) {
            finger.phase = engine::ui::PointerPhase::STATIONARY;
        }
    }
    // Frames for `seconds` of real time (the game clock follows the time scale).
    void Run(double seconds) {
        const long frames = std::lround(seconds / STEP);
        for (long i = 0; i < frames; ++i) {
            Frame();
        }
    }
    // A finger goes down (and stays down through the following frames) or lifts, each
    // taking one frame.
    void Press(engine::Vec2 screen, int finger = 0) {
        _held.push_back({finger, screen, engine::ui::PointerPhase::BEGAN});
        Frame();
    }
    void Release(int finger = 0) {
        for (engine::ui::PointerInput& f : _held) {
            if (f.fingerId == finger) {
                f.phase = engine::ui::PointerPhase::ENDED;
            }
        }
        Frame();
        std::erase_if(_held,
                      [&](const engine::ui::PointerInput& f) { return f.fingerId == finger; });
    }
    void Tap(engine::Vec2 screen, int finger = 0) {
        Press(screen, finger);
        Release(finger);
    }
    static engine::Vec2 CentreOf(const engine::GameObject& object) {
        const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        return rect->LocalToScreen(rect->rect().center());
    }

    // Declared before the runtime: its objects still reach these while they end.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefsScope{*store};
    engine::TweenRunner tweens;
    engine::Tweens::Scope tweensScope{tweens};
    engine::Localization localization;
    engine::Locale::Scope localeScope{localization};
    engine::Services::Scope servicesScope;
    engine::ForcedNetworkStatus network;
    engine::ui::UiSystem ui{NoFonts()};
    engine::AudioSystem audio{engine::AudioSettings{.silent = true, .voices = 16}};
    TweenDriver driver{tweens};
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::Scene* scene = nullptr;
    engine::ui::Canvas* canvas = nullptr;

private:
    std::vector<engine::ui::PointerInput> _held;
};

} // namespace gameuitest
