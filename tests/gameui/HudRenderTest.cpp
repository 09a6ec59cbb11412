// The HUD drawn the way the game draws it: the renderer's 3D pass (the demo world's surface)
// with the UI drawer as its overlay, on a phone-shaped window. Checks that the controls put
// their colours and words where they stand, and saves the frame as the HUD's screenshot.
#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/demo/DemoScene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiGlDrawer.h"
#include "engine/ui/UiSystem.h"
#include "game/ores/Inventory.h"
#include "game/state/PrefData.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/CanvasScalerFitter.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/PanelGP.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/PopupSettingTuning.h"
#include "game/ui/SettingsBuilder.h"
#include "game/ui/UIManager.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>

namespace {

using engine::Image;
using engine::Vec2;
using engine::Vec4;

class TweenDriver final : public engine::EngineSystem {
public:
    explicit TweenDriver(engine::TweenRunner& tweens) : _tweens(tweens) {}
    void OnUpdate(float dt, float unscaledDt) override { _tweens.Update(dt, unscaledDt); }

private:
    engine::TweenRunner& _tweens;
};

class HudRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(localization.Load(std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/locale").Ok());
        std::string error;
        engine::WindowSettings windowSettings;
        windowSettings.hidden = true;
        window = engine::Window::Create(windowSettings, error);
        ASSERT_NE(window, nullptr) << error;
        engine::RendererSettings rendererSettings;
        rendererSettings.gles = window->isGles();
        rendererSettings.anisotropyInSoftware = true; // one frame: it may as well be sharp
        renderer = engine::Renderer::Create(rendererSettings, error);
        ASSERT_NE(renderer, nullptr) << error;
        auto drawer = engine::ui::UiGlDrawer::Create(window->isGles());
        ASSERT_NE(drawer.drawer, nullptr) << drawer.error;
        uiDrawer = std::move(drawer.drawer);
        renderer->AddOverlayPass(100, [this](const engine::OverlayContext& c) {
            ui->BuildDrawList(list);
            uiDrawer->Draw(list, c.width, c.height);
        });
        ui = std::make_unique<engine::ui::UiSystem>();
        ASSERT_NE(ui->fonts(), nullptr) << ui->fontError();
        ui->SetScreenSize({static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height())});
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(*ui);
        runtime->AddSystem(driver);
        scene = &runtime->scenes().LoadScene({"hud", {}});
        world = engine::demo::DemoWorld::Build(*scene, engine::demo::DemoView::SURFACE, error);
        ASSERT_NE(world, nullptr) << error;
        renderer->AddSource(world->ground());
    }
    void TearDown() override {
        if (renderer && world) {
            renderer->RemoveSource(world->ground());
        }
        if (runtime) {
            runtime->RemoveSystem(driver);
            if (ui) {
                runtime->RemoveSystem(*ui);
            }
            if (renderer) {
                runtime->RemoveSystem(*renderer);
            }
        }
        hud.reset();
        runtime.reset();
        world.reset();
        if (window) {
            window->MakeCurrent();
        }
        uiDrawer.reset();
        renderer.reset();
    }

    // The screen point (bottom-left origin) of an element's centre, as image coordinates.
    static Vec2 Centre(const engine::GameObject& object) {
        const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        const Vec2 screen = rect->LocalToScreen(rect->rect().center());
        return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
    }
    static Vec4 MeanAround(const Image& img, Vec2 p, int half) {
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(p.y);
        return img.Mean(x - half, y - half, x + half, y + half);
    }
    // Pixels of a rectangle close to white (text, icons).
    static int Whites(const Image& img, Vec2 centre, int halfW, int halfH) {
        int n = 0;
        for (int y = static_cast<int>(centre.y) - halfH; y < static_cast<int>(centre.y) + halfH;
             ++y) {
            for (int x = static_cast<int>(centre.x) - halfW; x < static_cast<int>(centre.x) + halfW;
                 ++x) {
                const Vec4 c = img.At(x, y);
                n += c.r > 0.85f && c.g > 0.85f && c.b > 0.85f ? 1 : 0;
            }
        }
        return n;
    }

    static int Greens(const Image& img, Vec2 centre, int halfW, int halfH) {
        int n = 0;
        for (int y = static_cast<int>(centre.y) - halfH; y < static_cast<int>(centre.y) + halfH;
             ++y) {
            for (int x = static_cast<int>(centre.x) - halfW; x < static_cast<int>(centre.x) + halfW;
                 ++x) {
                const Vec4 c = img.At(x, y);
                n += c.g > 0.8f && c.r < 0.4f && c.b < 0.4f ? 1 : 0;
            }
        }
        return n;
    }

    // The HUD on a fitted canvas with the UI manager, over a player with some of everything.
    game::HudParts& MakeHud() {
        game::PrefData::SetUserMoney(1250);
        game::PrefData::SetUserAmountOre(7);
        game::PrefData::SetUserLamp(3);
        game::PrefData::SetUserDynamite(2);
        scene->CreateObject("Bag").AddComponent<game::Inventory>().m_maxAmount = 12;
        canvas = &engine::ui::CreateCanvas("Canvas", {}, scene);
        canvas->gameObject().AddComponent<game::CanvasScalerFitter>();
        hud = std::make_unique<game::HudParts>(game::BuildHud(canvas->transform()));
        manager = &scene->CreateObject("UIManager").AddComponent<game::UIManager>();
        manager->panelGameplay = &hud->panel;
        manager->notifies = hud->notices.objects;
        manager->txtNotifies = hud->notices.labels;
        runtime->Step(1.0 / 60.0); // first frame: the buttons wired, the item buttons shown
        game::PanelGP& panel = hud->panel;
        panel.SetupMoney(0);
        panel.SetupBag(0);
        panel.ChangeHealth(0.8f);
        panel.ChangeEnergy(0.55f);
        return *hud;
    }
    // Draws the next frame (3D and the UI) and writes it as `name` into the build folder
    // (beside bin/), or the temporary folder when run by hand, and into
    // OREVEIN_SCREENSHOT_DIR when that is set.
    Image Shoot(const std::string& name) {
        runtime->AddSystem(*renderer);
        const char* bin = std::getenv("OREVEIN_BIN_DIR");
        const std::filesystem::path out =
            (bin != nullptr ? std::filesystem::path(bin).parent_path()
                            : std::filesystem::temp_directory_path()) /
            name;
        std::string shotError = "no frame was drawn";
        renderer->RequestScreenshot(out.string(), [&](const std::string& e) { shotError = e; });
        runtime->Step(1.0 / 60.0);
        Image img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        EXPECT_EQ(shotError, "") << out;
        std::cout << "screenshot: " << out.string() << "\n";
        if (const char* copy = std::getenv("OREVEIN_SCREENSHOT_DIR")) {
            const std::filesystem::path docs = std::filesystem::path(copy) / name;
            EXPECT_EQ(engine::SavePng(img, docs.string()), "") << docs;
        }
        return img;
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
};

TEST_F(HudRenderTest, TheHudOverThePlayViewIsDrawnAndSaved) {
    game::PanelGP& panel = MakeHud().panel;
    panel.Jetpack();
    panel.SetupMoney(25); // a notice
    runtime->Step(1.0 / 60.0);
    const Image img = Shoot("hud.png");

    // The dig button is orange, the jump button blue, the jetpack (on) ringed in green.
    const Vec4 dig = MeanAround(img, Centre(panel.btnShovel->gameObject()) + Vec2(-70.0f, 0.0f), 6);
    EXPECT_GT(dig.r, 0.8f);
    EXPECT_LT(dig.b, 0.35f);
    const Vec4 jump = MeanAround(img, Centre(panel.btnJump->gameObject()) + Vec2(40.0f, 0.0f), 4);
    EXPECT_GT(jump.b, jump.r + 0.3f);
    const auto* ring = panel.onJetpack->GetComponent<engine::ui::RectTransform>();
    const Vec2 ringEdge = Centre(*panel.onJetpack) -
                          Vec2(ring->rect().size.x * 0.5f * ring->pixelsPerUnit() - 3.0f, 0.0f);
    const Vec4 green = MeanAround(img, ringEdge, 1);
    EXPECT_GT(green.g, green.r + 0.2f) << "the jetpack's on-ring";
    // Words and numbers put ink where they stand: the dig label, money, the notice.
    EXPECT_GT(Whites(img, Centre(panel.btnShovel->gameObject()) + Vec2(0.0f, 50.0f), 40, 12), 40);
    EXPECT_GT(Whites(img, Centre(panel.txtMoney->gameObject()), 50, 14), 40);
    EXPECT_GT(Greens(img, Centre(*hud->notices.objects[0]), 60, 14), 40) << "the +25$ notice";
}

TEST_F(HudRenderTest, APopupOpensOverTheHud) {
    MakeHud();
    const game::PopupSettingTuningResult tuning = game::LoadPopupSettingTuning(
        std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/tuning/settings.json");
    ASSERT_TRUE(tuning.tuning) << tuning.error;
    game::SettingsPopups popups = game::BuildSettingsPopups(
        canvas->transform(), {.tuning = *tuning.tuning, .uiManager = manager});
    runtime->Step(1.0 / 60.0);
    const Vec2 dig = Centre(hud->panel.btnShovel->gameObject());
    manager->popupSetting->Show();
    for (int i = 0; i < 90; ++i) { // the fade, and the close button a second later
        runtime->Step(1.0 / 60.0);
    }
    ASSERT_TRUE(manager->popupSetting->isShow);
    const Image img = Shoot("hud-popup.png");
    // The backdrop dims the HUD behind the window: the dig button is darker than its own
    // orange, and the window's middle is the popup's dark panel.
    const Vec4 dimmed = MeanAround(img, dig + Vec2(-70.0f, 0.0f), 6);
    EXPECT_LT(dimmed.r, 0.7f);
    const Vec4 middle = MeanAround(img, {270.0f, 480.0f}, 3);
    EXPECT_LT(middle.r + middle.g + middle.b, 1.2f);
    (void)popups;
}

} // namespace
