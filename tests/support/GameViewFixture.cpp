/*
 * Sets up a demo world with the game's UI over it in a hidden window, for tests that look at
 * pixels. SetUp makes the window first, since the renderer and the UI drawer need its GL context;
 * a test may then build the HUD, let time pass with Run and take a picture with Shoot. The
 * remaining helpers turn UI objects into image positions and measure colours there.
 */
#include "support/GameViewFixture.h"

#include "engine/platform/Screen.h"
#include "engine/render/TerrainRenderer.h"
#include "game/ui/CanvasScalerFitter.h"
#include "support/FrameSteps.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace testsupport {

using engine::Image;
using engine::Vec2;
using engine::Vec4;

void GameViewFixture::SetUp() {
    // A failed ASSERT leaves SetUp at once with the later members still null, which is why
    // TearDown tests pointers before using them.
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
    // The pass reads ui and list when a frame is drawn, not now, so it can be added before ui is
    // made; ui must exist by the first drawn frame.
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
    scene = &runtime->scenes().LoadScene({_sceneName, {}});
    world = engine::demo::DemoWorld::Build(*scene, engine::demo::DemoView::SURFACE, error);
    ASSERT_NE(world, nullptr) << error;
    renderer->AddSource(world->ground());
}

void GameViewFixture::TearDown() {
    if (renderer && world) {
        // The renderer refers to the world's ground, so it has to let go before the world is
        // destroyed below.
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
    // The drawers free their GL objects: their context must be the current one.
    if (window) {
        window->MakeCurrent();
    }
    uiDrawer.reset();
    renderer.reset();
}

// The fixture owns the returned parts: the reference holds until TearDown or another call, which
// replaces them. The canvas and the manager belong to the scene.
game::HudParts& GameViewFixture::BuildHudWithManager() {
    canvas = &engine::ui::CreateCanvas("Canvas", {}, scene);
    canvas->gameObject().AddComponent<game::CanvasScalerFitter>();
    hud = std::make_unique<game::HudParts>(game::BuildHud(canvas->transform()));
    manager = &scene->CreateObject("UIManager").AddComponent<game::UIManager>();
    // Points into hud itself, so hud has to stay in place for as long as the manager is stepped.
    manager->panelGameplay = &hud->panel;
    manager->notifies = hud->notices.objects;
    manager->txtNotifies = hud->notices.labels;
    return *hud;
}

// Rounded to whole frames: 0.5 s makes 30 steps. Before the first Shoot the renderer is not among
// the runtime's systems, so these steps draw nothing.
void GameViewFixture::Run(double seconds) {
    testsupport::StepSeconds(*runtime, seconds, 1.0 / 60.0);
}

Image GameViewFixture::Shoot(const std::string& name) {
    runtime->AddSystem(*renderer);
    const char* bin = std::getenv("OREVEIN_BIN_DIR");
    // With OREVEIN_BIN_DIR set to /build/bin the picture goes to /build; without it, to the
    // system's temporary directory.
    const std::filesystem::path out = (bin != nullptr ? std::filesystem::path(bin).parent_path()
                                                      : std::filesystem::temp_directory_path()) /
                                      name;
    // Starts as an error so that a callback that never runs fails the check below; a successful
    // shot replaces it with an empty string.
    std::string shotError = "no frame was drawn";
    renderer->RequestScreenshot(out.string(), [&](const std::string& e) { shotError = e; });
    runtime->Step(1.0 / 60.0);
    Image img;
    EXPECT_TRUE(renderer->ReadPixels(img));
    EXPECT_EQ(shotError, "") << out;
    std::cout << "screenshot: " << out.string() << "\n";
    // An optional second copy, saved from the pixels read back and not from the file written
    // above.
    if (const char* copy = std::getenv("OREVEIN_SCREENSHOT_DIR")) {
        const std::filesystem::path docs = std::filesystem::path(copy) / name;
        EXPECT_EQ(engine::SavePng(img, docs.string()), "") << docs;
    }
    return img;
}

// The object must have a RectTransform. Screen y runs upwards and image y downwards, hence the
// flip: on a screen 480 high, y 100 becomes 380.
Vec2 GameViewFixture::Centre(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    const Vec2 screen = rect->LocalToScreen(rect->rect().center());
    return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
}

// The position is cut to whole pixels first: (10.7, 20.2) with half 3 asks for the mean from (7,
// 17) to (13, 23).
Vec4 GameViewFixture::MeanAround(const Image& img, Vec2 p, int half) {
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    return img.Mean(x - half, y - half, x + half, y + half);
}

int GameViewFixture::Count(const Image& img, Vec2 centre, int halfW, int halfH,
                           bool (*match)(Vec4)) {
    int n = 0;
    const int cx = static_cast<int>(centre.x);
    const int cy = static_cast<int>(centre.y);
    // The far edges are left out, so the area is 2 * halfW by 2 * halfH: halves of 5 and 3 test 60
    // pixels, the most that can be returned.
    for (int y = cy - halfH; y < cy + halfH; ++y) {
        for (int x = cx - halfW; x < cx + halfW; ++x) {
            n += match(img.At(x, y)) ? 1 : 0;
        }
    }
    return n;
}

} // namespace testsupport
