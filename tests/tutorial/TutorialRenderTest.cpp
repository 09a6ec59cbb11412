// The tutorial drawn over the HUD the way the game draws it: the renderer's 3D pass (the
// demo world's surface) with the UI drawer as its overlay. Checks that the instruction box
// and the arrow put their colours where they stand, and saves the frame as the tutorial's
// screenshot (docs/screenshots/tutorial.png when OREVEIN_SCREENSHOT_DIR names the folder).
#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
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
#include "game/player/IBatteryTutorial.h"
#include "game/state/PrefData.h"
#include "game/ui/CanvasScalerFitter.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/ITutorSteps.h"
#include "game/ui/IndicatorScript.h"
#include "game/ui/PanelGP.h"
#include "game/ui/PanelTutorial.h"
#include "game/ui/TutorManager.h"
#include "game/ui/TutorialBuilder.h"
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

// Registered with the runtime as a system, so that stepping frames also moves the tweens, with
// game and real time kept apart.
class TweenDriver final : public engine::EngineSystem {
public:
    explicit TweenDriver(engine::TweenRunner& tweens) : _tweens(tweens) {}
    void OnUpdate(float dt, float unscaledDt) override { _tweens.Update(dt, unscaledDt); }

private:
    // Borrowed: the runner must outlive the driver, which the fixture ensures by declaring
    // `tweens` first.
    engine::TweenRunner& _tweens;
};

// Builds the window, renderer, UI and demo world around one runtime. Steps taken before Shoot()
// run the UI and tweens without the renderer, which joins the runtime only there. A failed assert
// in SetUp() skips the test body but not TearDown(), so that one has to cope with members that
// were never made.
class TutorialRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(localization.Load(std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/locale").Ok());
        std::string error;
        engine::WindowSettings windowSettings;
        windowSettings.hidden = true;
        window = engine::Window::Create(windowSettings, error);
        ASSERT_NE(window, nullptr) << error;
        engine::RendererSettings rendererSettings;
        // Renderer and UI drawer both follow the kind of GL context the window got, as they draw
        // into the same one.
        rendererSettings.gles = window->isGles();
        rendererSettings.anisotropyInSoftware = true;
        renderer = engine::Renderer::Create(rendererSettings, error);
        ASSERT_NE(renderer, nullptr) << error;
        auto drawer = engine::ui::UiGlDrawer::Create(window->isGles());
        ASSERT_NE(drawer.drawer, nullptr) << drawer.error;
        uiDrawer = std::move(drawer.drawer);
        // The pass captures `this` and reads `ui`, which is made only further down. That works
        // because the pass runs when a frame is drawn, and `ui` has to exist by then. Each drawn
        // frame rebuilds the draw list before handing it to the drawer.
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
        scene = &runtime->scenes().LoadScene({"tutorial", {}});
        world = engine::demo::DemoWorld::Build(*scene, engine::demo::DemoView::SURFACE, error);
        ASSERT_NE(world, nullptr) << error;
        renderer->AddSource(world->ground());
    }
    void TearDown() override {
        // The ground belongs to `world`, so it is taken out of the renderer while both still
        // exist.
        if (renderer && world) {
            renderer->RemoveSource(world->ground());
        }
        if (runtime) {
            // Systems leave the runtime before any of them is destroyed; the runtime was given
            // them by reference and does not own them.
            runtime->RemoveSystem(driver);
            if (ui) {
                runtime->RemoveSystem(*ui);
            }
            if (renderer) {
                runtime->RemoveSystem(*renderer);
            }
        }
        // The HUD and tutorial parts were built on objects of the runtime's scene, so they go
        // before the runtime does.
        hud.reset();
        tutorial.reset();
        runtime.reset();
        world.reset();
        if (window) {
            // Deleting GL objects needs their context to be current, so this comes before the
            // drawer and renderer go. The window itself is destroyed later, with the fixture.
            window->MakeCurrent();
        }
        uiDrawer.reset();
        renderer.reset();
        // These statics outlive the fixture. Cleared, they cannot leave a later test with pointers
        // to destroyed objects.
        game::ITutorSteps::Instance = nullptr;
        game::IBatteryTutorial::Instance = nullptr;
        game::TutorManager::Instance = nullptr;
    }

    // The screen point (bottom-left origin) of an element's centre, as image coordinates.
    static Vec2 Centre(const engine::GameObject& object) {
        const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        const Vec2 screen = rect->LocalToScreen(rect->rect().center());
        // Screen rows count from the bottom, image rows from the top: on a screen 800 high, y =
        // 100 becomes row 700.
        return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
    }
    // Counts matching pixels in a rectangle around `centre`. The far edges are left out, so half
    // sizes of 30 and 30 cover 60 by 60, 3600 pixels.
    static int Count(const Image& img, Vec2 centre, int halfW, int halfH, bool (*match)(Vec4)) {
        int n = 0;
        for (int y = static_cast<int>(centre.y) - halfH; y < static_cast<int>(centre.y) + halfH; ++y) {
            for (int x = static_cast<int>(centre.x) - halfW; x < static_cast<int>(centre.x) + halfW; ++x) {
                n += match(img.At(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
    static bool White(Vec4 c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
    // The upper bound on green keeps white out and the lower one keeps red out: (1.0, 0.6, 0.1)
    // passes, while (1, 1, 1) and (1, 0, 0) do not.
    static bool Orange(Vec4 c) { return c.r > 0.8f && c.g > 0.4f && c.g < 0.75f && c.b < 0.35f; }

    Image Shoot(const std::string& name) {
        // From here on a step draws as well. TearDown() takes the renderer out again.
        runtime->AddSystem(*renderer);
        const char* bin = std::getenv("OREVEIN_BIN_DIR");
        // A bin folder of build/bin puts the picture into build.
        const std::filesystem::path out =
            (bin != nullptr ? std::filesystem::path(bin).parent_path()
                            : std::filesystem::temp_directory_path()) /
            name;
        // The callback overwrites this with its own result, so a step that draws nothing fails the
        // check below with this text.
        std::string shotError = "no frame was drawn";
        // Asked for before the step, so that the frame drawn by it is the one saved.
        renderer->RequestScreenshot(out.string(), [&](const std::string& e) { shotError = e; });
        runtime->Step(1.0 / 60.0);
        Image img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        EXPECT_EQ(shotError, "") << out;
        std::cout << "screenshot: " << out.string() << "\n";
        if (const char* copy = std::getenv("OREVEIN_SCREENSHOT_DIR")) {
            // The copy is written from the pixels read back, the same ones the test goes on to
            // check.
            const std::filesystem::path docs = std::filesystem::path(copy) / name;
            EXPECT_EQ(engine::SavePng(img, docs.string()), "") << docs;
        }
        return img;
    }

    // Members are destroyed in reverse order, so each scope ends before the store, runner or
    // localization it was given. New members that refer to others belong below them.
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
    std::unique_ptr<game::HudParts> hud;
    std::unique_ptr<game::TutorialParts> tutorial;
};

TEST_F(TutorialRenderTest, AnInstructionAndTheArrowOverTheHudAreDrawnAndSaved) {
    game::PrefData::SetUserMoney(40);
    game::PrefData::SetUserAmountOre(3);
    scene->CreateObject("Bag").AddComponent<game::Inventory>().m_maxAmount = 10;
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas", {}, scene);
    canvas.gameObject().AddComponent<game::CanvasScalerFitter>();
    hud = std::make_unique<game::HudParts>(game::BuildHud(canvas.transform()));
    auto& manager = scene->CreateObject("UIManager").AddComponent<game::UIManager>();
    // The manager keeps a pointer into the HUD parts; they live on the heap behind `hud`, so the
    // address holds until TearDown() resets it.
    manager.panelGameplay = &hud->panel;
    manager.notifies = hud->notices.objects;
    manager.txtNotifies = hud->notices.labels;

    // The selling table off to the player's right, out of view.
    engine::Camera* view = world->camera;
    ASSERT_NE(view, nullptr);
    engine::GameObject& sell = scene->CreateObject("SellTable");
    const engine::Transform& eye = view->transform();
    // 30 to the right and 4 ahead is about 82 degrees off the view's axis: outside the picture yet
    // not behind the camera, so the arrow has a clear side to point to.
    sell.transform().SetPosition(eye.position() + eye.right() * 30.0f + eye.forward() * 4.0f);
    engine::GameObject& dig = scene->CreateObject("DigSpot");
    dig.transform().SetPosition(eye.position() + eye.forward() * 8.0f);
    tutorial = std::make_unique<game::TutorialParts>(game::BuildTutorial(
        *scene, hud->root.transform(),
        {.camera = view, .digTarget = &dig.transform(), .sell = &sell.transform(),
         .uiManager = &manager}));
    for (int i = 0; i < 70; ++i) {
        // 70 frames are about 1.2 seconds.
        runtime->Step(1.0 / 60.0); // past the start lock
    }
    hud->panel.SetupMoney(0);
    hud->panel.SetupBag(0);
    // The player has looked, walked, dug, picked up and filled the bag: off to the table.
    for (int s = 1; s <= 6; ++s) {
        // Steps are finished one by one in order; after the sixth the tutorial stands at step 7,
        // which the assert confirms before anything is drawn.
        tutorial->manager.NextTutor(s);
    }
    ASSERT_EQ(tutorial->manager.CurrentStep(), 7);
    for (int i = 0; i < 40; ++i) {
        // 40 frames are about 0.7 seconds.
        runtime->Step(1.0 / 60.0); // the box's appear animation settles
    }
    const Image img = Shoot("tutorial.png");

    engine::GameObject* box = tutorial->panel.box();
    ASSERT_NE(box, nullptr);
    // Compared with the translation of the key, so a new wording in the locale data does not break
    // the test.
    EXPECT_EQ(tutorial->panel.txtContent->text, engine::Locale::Translate("tutor_go_sell"));
    // The rectangle is 400 by 60, or 24000 pixels. Asking for more than 150 near-white ones proves
    // that text is there without depending on its exact shape.
    EXPECT_GT(Count(img, Centre(*box), 200, 30, White), 150) << "the instruction's words";
    // The arrow stands at the right edge, pointing right.
    const game::IndicatorScript& arrow = tutorial->indicator;
    EXPECT_FLOAT_EQ(arrow.pose().angle, 90.0f);
    const Vec2 at = Centre(arrow.gameObject());
    // The right fifth of the screen counts as the edge, since the arrow's centre need not touch
    // the border.
    EXPECT_GT(at.x, static_cast<float>(engine::Screen::width()) * 0.8f);
    // More than 120 of 3600 pixels, a thirtieth of the square, because the arrow fills only part
    // of it.
    EXPECT_GT(Count(img, at, 30, 30, Orange), 120) << "the arrow's orange";
    // The marker on the selling table sits at the edge too.
    ASSERT_TRUE(tutorial->sellMarker->gameObject().activeSelf());
    // The arrow and the marker have to agree that the table is out of view.
    EXPECT_TRUE(tutorial->sellMarker->isOffScreen());
}

} // namespace
