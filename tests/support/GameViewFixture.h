#pragma once
// The game's view as the game draws it, for tests that check pixels of whole screens: a
// hidden phone-shaped window, the renderer's 3D pass over the demo world's surface, and the
// UI drawer as its overlay; the UI system with fonts, tweens driven by both clocks, an
// in-memory store and the shipped translations. Tests build their UI into `scene`, step
// `runtime`, then Shoot() a frame and look at its pixels.
#include "engine/core/Runtime.h"
#include "engine/image/Image.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/demo/DemoScene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "engine/uibackend/UiGlDrawer.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/UIManager.h"
#include "support/TweenDriver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testsupport {

class GameViewFixture : public ::testing::Test {
protected:
    explicit GameViewFixture(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    void SetUp() override;
    void TearDown() override;

    // The HUD on a canvas fitted to the screen, and the UI manager wired to its panel and
    // notices (fills `canvas`, `hud` and `manager`).
    game::HudParts& BuildHudWithManager();
    // Frames at 60 Hz for `seconds`.
    void Run(double seconds);
    // Draws the next frame (3D and the UI) and writes it as `name` into the build folder
    // (beside bin/), or the temporary folder when run by hand, and into
    // OREVEIN_SCREENSHOT_DIR when that is set.
    engine::Image Shoot(const std::string& name);

    // The screen point of an element's centre, in image coordinates (rows from the top).
    static engine::Vec2 Centre(const engine::GameObject& object);
    static engine::Vec4 MeanAround(const engine::Image& img, engine::Vec2 p, int half);
    // Pixels of the rectangle centre +- (halfW, halfH) for which `match` holds.
    static int Count(const engine::Image& img, engine::Vec2 centre, int halfW, int halfH,
                     bool (*match)(engine::Vec4));
    static bool IsWhite(engine::Vec4 c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
    static bool IsGreen(engine::Vec4 c) { return c.g > 0.8f && c.r < 0.4f && c.b < 0.4f; }
    static bool IsOrange(engine::Vec4 c) {
        return c.r > 0.8f && c.g > 0.4f && c.g < 0.75f && c.b < 0.35f;
    }
    // Near-white pixels (text, icons) and bright green ones (notices, buy buttons).
    static int Whites(const engine::Image& img, engine::Vec2 centre, int halfW, int halfH) {
        return Count(img, centre, halfW, halfH, IsWhite);
    }
    static int Greens(const engine::Image& img, engine::Vec2 centre, int halfW, int halfH) {
        return Count(img, centre, halfW, halfH, IsGreen);
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefsScope{*store};
    engine::TweenRunner tweens;
    engine::Tweens::Scope tweensScope{tweens};
    engine::Localization localization;
    engine::Locale::Scope localeScope{localization};
    TweenDriver driver{tweens};
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::ui::UiGlDrawer> uiDrawer;
    engine::ui::DrawList list;
    std::unique_ptr<engine::ui::UiSystem> ui;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::demo::DemoWorld> world;
    engine::Scene* scene = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    std::unique_ptr<game::HudParts> hud;
    game::UIManager* manager = nullptr;

private:
    std::string _sceneName;
};

} // namespace testsupport
