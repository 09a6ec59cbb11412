// The window mode driven frame by frame on a fixed step, with input pushed into SDL's
// event queue as the system would deliver it: the window reads it, the input system makes
// the mouse a finger, the UI gets the finger, the renderer draws the demo world and the UI.
#include "app/DemoFlyCamera.h"
#include "app/StateHash.h"
#include "app/WindowGame.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/image/Image.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PointLight.h"
#include "engine/services/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/UiBuilder.h"
#include "game/economy/LampAction.h"
#include "game/player/CharacterMovement.h"
#include "game/scenes/GameScene.h"
#include "game/settings/ItemLanguage.h"
#include "game/settings/LanguageSetup.h"
#include "game/settings/PopupLanguage.h"
#include "game/state/GameManager.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"
#include "support/ProgramRunner.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr double STEP = 1.0 / 60.0;

class QuitProbe : public engine::EngineSystem {
public:
    void OnApplicationQuit() override { ++quits; }
    int quits = 0;
};

// A game in a window of its own, driven frame by frame, with helpers that press the mouse
// and keys as the system would report them.
class WindowFixture : public ::testing::Test {
protected:
    // The game, or with `demo` the renderer's demo world.
    void Open(std::optional<engine::demo::DemoView> demo, bool deviceNetwork = false) {
        app::WindowGameSettings settings;
        settings.dataDir = dataDir.Path();
        settings.assetsDir = fs::path(OREVEIN_TEST_SOURCE_DIR) / "data";
        settings.silent = true;
        settings.demoView = demo;
        // Unless asked, the same game on every machine, online or not.
        settings.deviceNetwork = deviceNetwork;
        settings.recordPath = recordPath;
        // Away from the screen's centre, where the virtual X server keeps its pointer: with no
        // window manager the keyboard focus follows the pointer, and the windows that other
        // tests open there would take it (a focus loss lets go of every key and finger).
        settings.window.x = 0;
        settings.window.y = 0;
        // The software renderer is slow and the looks are not what is tested, unless the
        // pictures are wanted for the documentation.
        if (std::getenv("OREVEIN_SCREENSHOT_DIR") == nullptr) {
            settings.renderer.groundTextureSize = 64;
            settings.renderer.shadowMapSize = 512;
        } else {
            settings.renderer.anisotropyInSoftware = true;
        }
        std::string error;
        game = app::WindowGame::Create(settings, error);
        ASSERT_NE(game, nullptr) << error;
        game->session().runtime().AddSystem(probe);
        // Input, UI and play need no pictures: only the tests that look at a frame draw.
        game->view().Detach();
    }
    void TearDown() override {
        if (game) {
            game->session().runtime().RemoveSystem(probe);
        }
        game.reset();
    }

    long Frames(long n) { return game->Run({.fixedFrameSeconds = STEP, .runFrames = n}); }
    // Runs frames until `done` holds (at most `limit`); returns whether it came to hold.
    template <typename F> bool FramesUntil(F&& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frames(1);
        }
        return done();
    }

    // The centre of a widget in drawable pixels (origin bottom-left), from a fresh layout.
    engine::Vec2 Centre(const engine::GameObject& widget) {
        game->systems().ui().UpdateLayout();
        const auto corners = widget.GetComponent<engine::ui::RectTransform>()->ScreenCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }

    // Drawable pixels (origin bottom-left) to the window's points (origin top-left).
    SDL_Point ToWindowPoints(engine::Vec2 p) {
        engine::Window& w = game->view().window();
        const float sx = static_cast<float>(w.width()) / static_cast<float>(w.drawableWidth());
        const float sy = static_cast<float>(w.height()) / static_cast<float>(w.drawableHeight());
        return {static_cast<int>(p.x * sx),
                static_cast<int>((static_cast<float>(w.drawableHeight()) - p.y) * sy)};
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void MouseButton(bool down, engine::Vec2 at) {
        const SDL_Point p = ToWindowPoints(at);
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = p.x;
        e.button.y = p.y;
        Push(e);
    }
    void Key(SDL_Scancode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        Push(e);
        e.type = SDL_KEYUP;
        Push(e);
    }
    // Presses and lets go at `at`, two frames apart.
    void Tap(engine::Vec2 at) {
        MouseButton(true, at);
        Frames(2);
        MouseButton(false, at);
        Frames(2);
    }

    testsupport::TempDir dataDir{"window"};
    fs::path recordPath; // set before Open: the session is recorded there
    std::unique_ptr<app::WindowGame> game;
    QuitProbe probe;
};

// The demo world with one test button high up on the left, so that a point flipped upside
// down misses it.
class WindowMode : public WindowFixture {
protected:
    void SetUp() override {
        Open(engine::demo::DemoView::SURFACE);
        engine::ui::Canvas& canvas =
            engine::ui::CreateCanvas("TestCanvas", {.matchWidthOrHeight = 1.0f});
        auto parts = engine::ui::CreateButton(
            canvas.transform(), "Press",
            engine::ui::RectSettings::At(engine::ui::Anchor::TOP_LEFT, {60.0f, -80.0f},
                                         {240.0f, 160.0f}),
            {.color = {1.0f, 0.0f, 1.0f, 1.0f}, .highlight = 0.0f, .shadowColor = {0, 0, 0, 0}});
        button = &parts.button;
        button->onClick.Subscribe([this] { ++clicks; });
        Frames(2); // let the window's opening events pass
    }
    engine::Vec2 ButtonCentre() { return Centre(button->gameObject()); }
    // Taps at `at`; returns the clicks the test button heard.
    int Click(engine::Vec2 at) {
        const int before = clicks;
        Tap(at);
        return clicks - before;
    }

    engine::ui::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(WindowMode, TheMouseClicksAUiButtonAndTheFrameShowsTheSceneUnderTheUi) {
    game->view().Attach(game->session().runtime());
    const long framesBefore = game->loop().framesRun();
    const engine::Vec2 centre = ButtonCentre();
    EXPECT_EQ(Click(centre), 1);
    // The same height from the bottom is far from the button: no click.
    EXPECT_EQ(Click({centre.x, static_cast<float>(engine::Screen::height()) - centre.y}), 0);
    EXPECT_EQ(game->loop().framesRun(), framesBefore + 8);

    const fs::path shot = dataDir / "frame.png";
    std::string shotError = "not written";
    game->view().renderer().RequestScreenshot(shot.string(),
                                              [&](const std::string& e) { shotError = e; });
    Frames(1);
    ASSERT_EQ(shotError, "");
    engine::Image image;
    ASSERT_EQ(engine::LoadPng(shot.string(), image), "");
    ASSERT_EQ(image.width, engine::Screen::width());
    // The demo world: sky above, darker ground below; and the magenta button over it.
    const engine::Vec4 sky =
        image.Mean(image.width / 2, 10, image.width, 40); // right of the button
    const engine::Vec4 low = image.Mean(0, image.height - 40, image.width, image.height);
    // A uniform frame differs by nothing; on a loaded machine, where the demo's clock runs
    // further per frame, sky and ground were seen to differ by as little as 0.08.
    EXPECT_GT(glm::length(engine::Vec3(sky) - engine::Vec3(low)), 0.04f) << "the frame is uniform";
    const int bx = static_cast<int>(centre.x);
    const int by = image.height - static_cast<int>(centre.y); // rows from the top
    const engine::Vec4 ink = image.At(bx, by);
    EXPECT_GT(ink.r, 0.8f);
    EXPECT_LT(ink.g, 0.2f);
    EXPECT_GT(ink.b, 0.8f);
    EXPECT_GT(game->view().uiStats().drawCalls, 0);
    EXPECT_GT(game->view().renderer().stats().objectsDrawn, 5);
}

TEST_F(WindowMode, TabSwitchesToKeyboardAndMouseWhereTheMouseIsNoFinger) {
    const engine::Vec2 centre = ButtonCentre();
    Key(SDL_SCANCODE_TAB);
    Frames(2);
    EXPECT_EQ(game->controls().mode(), app::ControlMode::KEYBOARD_AND_MOUSE);
    EXPECT_TRUE(game->systems().input().cursorLocked());
    EXPECT_EQ(Click(centre), 0) << "the mouse pressed the UI in keyboard mode";

    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_FALSE(game->systems().input().cursorLocked()) << "Escape lets the mouse go";
    EXPECT_EQ(game->controls().mode(), app::ControlMode::KEYBOARD_AND_MOUSE);

    Key(SDL_SCANCODE_TAB);
    Frames(2);
    EXPECT_EQ(game->controls().mode(), app::ControlMode::TOUCH);
    EXPECT_EQ(Click(centre), 1);
}

TEST_F(WindowMode, HoldingWFliesTheDemoCameraForward) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 start = camera->transform().position();
    const engine::Vec3 forward = camera->transform().forward();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_W;
    Push(e);
    Frames(30);
    e.type = SDL_KEYUP;
    Push(e);
    Frames(1);
    const engine::Vec3 moved = camera->transform().position() - start;
    const float speed = camera->gameObject().GetComponent<app::DemoFlyCamera>()->speed;
    // Held for the 30 frames from the one that saw it go down.
    EXPECT_NEAR(glm::dot(moved, forward), speed * 30 * STEP, speed * 2 * STEP);
    EXPECT_NEAR(glm::length(moved - forward * glm::dot(moved, forward)), 0.0f, 1e-3f)
        << "it drifted sideways";
}

TEST_F(WindowMode, DraggingTheFingerTurnsTheDemoCameraButNotOverTheUi) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Returns how far the view turned while the mouse dragged from `from` 60 pixels right.
    auto drag = [&](engine::Vec2 from) {
        const engine::Vec3 before = camera->transform().forward();
        MouseButton(true, from);
        Frames(2);
        for (int i = 1; i <= 3; ++i) {
            const SDL_Point p =
                ToWindowPoints(from + engine::Vec2(20.0f * static_cast<float>(i), 0.0f));
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = p.x;
            e.motion.y = p.y;
            Push(e);
            Frames(1);
        }
        MouseButton(false, from + engine::Vec2(60.0f, 0.0f));
        Frames(2);
        return glm::degrees(
            std::acos(std::clamp(glm::dot(before, camera->transform().forward()), -1.0f, 1.0f)));
    };
    const engine::Vec2 centre = ButtonCentre();
    EXPECT_LT(drag(centre), 0.01f) << "a finger on the button turned the view";
    EXPECT_NEAR(drag({centre.x + 100.0f, 300.0f}), 60.0f * 0.25f, 1.0f)
        << "60 pixels at a quarter degree each";
}

TEST_F(WindowMode, ResizingTheWindowResizesTheUiAndTheCamera) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 600, 400); // still clear of the screen's centre
    // The X server answers when it answers: wait for the size change, frame by frame.
    for (int i = 0; i < 200 && game->view().window().width() != 600; ++i) {
        Frames(1);
    }
    ASSERT_EQ(game->view().window().width(), 600) << "the window never reported its new size";
    Frames(1);
    const engine::Vec2 screen = game->systems().ui().screenSize();
    EXPECT_EQ(screen.x, static_cast<float>(game->view().window().drawableWidth()));
    EXPECT_EQ(screen.y, static_cast<float>(game->view().window().drawableHeight()));
    EXPECT_NEAR(engine::Camera::main()->aspect(), 600.0f / 400.0f, 0.01f);
    // The button moved with the top-left corner of the smaller window and still clicks.
    EXPECT_EQ(Click(ButtonCentre()), 1);
}

TEST_F(WindowMode, ClosingTheWindowQuitsOnceAndTheSaveIsOnDisk) {
    game->session().store().SetInt("window_test_key", 42);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    const long frames = game->Run({.fixedFrameSeconds = STEP}); // no limit: only the close ends it
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(game->loop().quitRequested());
    EXPECT_EQ(probe.quits, 1);
    game->Quit();
    EXPECT_EQ(probe.quits, 1) << "the game heard of its end twice";
    game->session().runtime().RemoveSystem(probe);
    game.reset();
    engine::StoreSettings settings;
    settings.m_path = dataDir / "save.db";
    const auto store = engine::KeyValueStore::Open(settings);
    EXPECT_EQ(store->GetInt("window_test_key"), 42);
}

} // namespace

// The real game: the start-up scene loads the game scene, the first launch asks for the
// language, and the mouse answers through the game's own buttons.
class WindowGameScene : public WindowFixture {
protected:
    void SetUp() override { Open(std::nullopt); }

    // Waits for the first launch's language list; true when it opened.
    // It opens once the loading screen has gone, some fourteen seconds in.
    bool WaitForLanguageList() {
        return FramesUntil(
            [] {
                return game::UIManager::Instance != nullptr &&
                       game::UIManager::Instance->popupLanguage != nullptr &&
                       game::UIManager::Instance->popupLanguage->isShow;
            },
            1200);
    }
    game::PopupLanguage& LanguageList() {
        return *static_cast<game::PopupLanguage*>(game::UIManager::Instance->popupLanguage);
    }
    // The camera's pitch in degrees, positive down.
    float Pitch() {
        const float x = game->gameObjects().camera->localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    // In keyboard-and-mouse mode: moves the held cursor until the view's pitch nears `target`.
    void LookToPitch(float target) {
        for (int i = 0; i < 200 && std::abs(Pitch() - target) > 3.0f; ++i) {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.yrel = Pitch() < target ? 8 : -8;
            Push(e);
            Frames(1);
        }
    }
    // Presses F (the developer's dig) and waits until the ground has changed and settled.
    void DigWithF() {
        Key(SDL_SCANCODE_F);
        Frames(2);
        engine::terrain::Terrain* ground = game::GameManager::Instance != nullptr
                                               ? game::GameManager::Instance->m_terrainRuntime
                                               : nullptr;
        ASSERT_NE(ground, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return ground->IsIdle(); })) << "the dig never finished";
        Frames(10); // the player drops into what opened
    }
    void HoldKey(SDL_Scancode key, int frames) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        Push(e);
        Frames(frames);
        e.type = SDL_KEYUP;
        Push(e);
        Frames(1);
    }
};

TEST_F(WindowGameScene,
       TheMouseChoosesTheFirstLanguageTabHandsThePlayerTheKeysAndTheGroundIsDrawn) {
    ASSERT_TRUE(WaitForLanguageList()) << "the language popup never opened";
    game::PopupLanguage* popup = &LanguageList();
    Frames(30); // its opening animation
    const int german = game::LanguageSetup::IndexOf("German");
    ASSERT_GE(german, 0);
    ASSERT_LT(german, static_cast<int>(popup->itemLanguages.size()));
    Tap(Centre(popup->itemLanguages[static_cast<std::size_t>(german)]->this_button->gameObject()));
    EXPECT_EQ(popup->languageIndex(), german) << "the row's button did not hear the mouse";
    Tap(Centre(popup->buttonOk->gameObject()));
    EXPECT_TRUE(FramesUntil([&] { return !popup->isShow; }, 120)) << "Confirm did not close it";
    EXPECT_EQ(game->session().localization().CurrentLanguage(), "German");

    // Tab hands the player's movement the keys and the mouse, and back: once per press.
    const game::GameSceneObjects& made = game->gameObjects();
    ASSERT_NE(made.movement, nullptr);
    EXPECT_TRUE(made.movement->m_useMobile);
    Key(SDL_SCANCODE_TAB);
    Frames(2);
    EXPECT_FALSE(made.movement->m_useMobile);
    EXPECT_TRUE(game->systems().input().cursorLocked());
    Key(SDL_SCANCODE_TAB);
    Frames(2);
    EXPECT_TRUE(made.movement->m_useMobile);
    EXPECT_FALSE(game->systems().input().cursorLocked());

    // The player's camera is the one drawn, and the ground's chunks reach the renderer.
    ASSERT_NE(made.camera, nullptr);
    EXPECT_EQ(engine::Camera::main(), made.camera->gameObject().GetComponent<engine::Camera>());
    game->view().Attach(game->session().runtime());
    Frames(1);
    EXPECT_GT(game->view().renderer().stats().objectsDrawn, 0);
    EXPECT_GT(game->view().renderer().stats().triangles, 1000) << "no ground drawn";
}

// Played as a tester plays it on the desktop: walk into the mine with the keys, dig down and
// along with F, place a lamp with the HUD's button, and look at the tunnel by its light.
TEST_F(WindowGameScene, ALampPlacedInATunnelDugWithTheKeysLightsIt) {
    game->session().store().SetInt("user_lamp", 3);
    ASSERT_TRUE(WaitForLanguageList());
    Frames(30);
    Tap(Centre(LanguageList().buttonOk->gameObject()));
    ASSERT_TRUE(FramesUntil([&] { return !LanguageList().isShow; }, 120));
    const game::GameSceneObjects& made = game->gameObjects();
    engine::Transform& body = made.player->transform();

    Key(SDL_SCANCODE_TAB);
    Frames(2);
    ASSERT_FALSE(made.movement->m_useMobile);
    // Into the diggable ground ahead of the start, past the camp.
    for (int i = 0; i < 80 && body.position().z < 12.0f; ++i) {
        HoldKey(SDL_SCANCODE_W, 10);
    }
    ASSERT_GT(body.position().z, 12.0f) << "the player did not walk";
    const float surface = body.position().y;
    // A shaft a few metres down, then a tunnel along.
    LookToPitch(89.0f);
    for (int i = 0; i < 4; ++i) {
        DigWithF();
    }
    Frames(40);
    EXPECT_LT(body.position().y, surface - 3.0f) << "the player did not fall into the shaft";
    LookToPitch(0.0f);
    const engine::Vec3 start = body.position();
    for (int i = 0; i < 8; ++i) {
        DigWithF();
        HoldKey(SDL_SCANCODE_W, 12);
    }
    EXPECT_GT(glm::length(engine::Vec2(body.position().x - start.x, body.position().z - start.z)),
              3.0f)
        << "the player did not walk into the tunnel";

    // The lamp goes on the tunnel floor ahead, from the HUD's button in touch mode.
    LookToPitch(35.0f);
    Key(SDL_SCANCODE_TAB);
    Frames(2);
    auto* lamps = made.camera->gameObject().GetComponentInChildren<game::LampAction>();
    ASSERT_NE(lamps, nullptr);
    ASSERT_NE(made.hud->btnLamp, nullptr);
    Tap(Centre(made.hud->btnLamp->gameObject()));
    ASSERT_NE(lamps->lastPlaced(), nullptr) << "no lamp was placed";
    EXPECT_EQ(game->session().store().GetInt("user_lamp"), 2);
    engine::PointLight* light = lamps->lastPlaced()->GetComponentInChildren<engine::PointLight>();
    ASSERT_NE(light, nullptr);

    // Look along the tunnel at the lamp, by its light and without it.
    Key(SDL_SCANCODE_TAB);
    Frames(2);
    LookToPitch(20.0f);
    game->view().Attach(game->session().runtime());
    const fs::path litPath = dataDir / "lit.png";
    const fs::path darkPath = dataDir / "dark.png";
    std::string shotError = "not written";
    game->view().renderer().RequestScreenshot(litPath.string(),
                                              [&](const std::string& e) { shotError = e; });
    Frames(1);
    ASSERT_EQ(shotError, "");
    light->SetEnabled(false);
    game->view().renderer().RequestScreenshot(darkPath.string(),
                                              [&](const std::string& e) { shotError = e; });
    Frames(1);
    ASSERT_EQ(shotError, "");
    engine::Image lit;
    engine::Image dark;
    ASSERT_EQ(engine::LoadPng(litPath.string(), lit), "");
    ASSERT_EQ(engine::LoadPng(darkPath.string(), dark), "");
    // The tunnel floor just left of the lamp on screen (clear of its bulb and of the HUD):
    // lit by it, and dim without it, the surface being far behind and only the player's own
    // faint light on it.
    const engine::Vec3 onScreen =
        engine::Camera::main()->WorldToScreenPoint(light->transform().position());
    ASSERT_GT(onScreen.z, 0.0f) << "the lamp is behind the view";
    const int x = std::clamp(static_cast<int>(onScreen.x), 110, lit.width);
    const int y = std::clamp(lit.height - static_cast<int>(onScreen.y), 30, lit.height - 30);
    auto luminance = [](engine::Vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    const float near = luminance(lit.Mean(x - 110, y - 30, x - 40, y + 30));
    const float nearDark = luminance(dark.Mean(x - 110, y - 30, x - 40, y + 30));
    RecordProperty("tunnel_luminance_lamp_on", std::to_string(near));
    RecordProperty("tunnel_luminance_lamp_off", std::to_string(nearDark));
    EXPECT_GT(near, nearDark * 2.0f) << near << " vs " << nearDark;
    EXPECT_LT(nearDark, 0.2f) << "the tunnel is not dim without its lamp";
    if (const char* docs = std::getenv("OREVEIN_SCREENSHOT_DIR")) {
        fs::copy_file(litPath, fs::path(docs) / "tunnel-lamp.png",
                      fs::copy_options::overwrite_existing);
    }
}

// In the window the game asks the device whether it is online; tests may keep the
// session's always-reachable stand-in. The device is forced offline here (the setting for
// tests), so the two answers differ on any machine.
class WindowGameNetwork : public WindowFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { engine::Device::SetForceOffline(true); }
    void TearDown() override {
        WindowFixture::TearDown();
        engine::Device::SetForceOffline(false);
    }
};

TEST_P(WindowGameNetwork, TheGameHearsTheDevicesReachabilityWhenAsked) {
    const bool deviceNetwork = GetParam();
    Open(std::nullopt, deviceNetwork);
    Frames(2);
    EXPECT_EQ(engine::Services::Network().IsReachable(), !deviceNetwork);
}

INSTANTIATE_TEST_SUITE_P(DeviceOrStandIn, WindowGameNetwork, ::testing::Bool());

// A session played in the window with --record replays headless to the same end: the same
// saved state and the same place of the player (the report's state_hash).
class WindowRecordedSession : public WindowGameScene {
protected:
    void SetUp() override {
        recordPath = dataDir / "session.rec";
        Open(std::nullopt);
    }
};

TEST_F(WindowRecordedSession, ReplaysHeadlessToTheSameStateHash) {
    ASSERT_TRUE(WaitForLanguageList());
    Frames(30);
    Tap(Centre(LanguageList().buttonOk->gameObject()));
    ASSERT_TRUE(FramesUntil([&] { return !LanguageList().isShow; }, 120));
    const game::GameSceneObjects& made = game->gameObjects();
    engine::Transform& body = made.player->transform();
    Key(SDL_SCANCODE_TAB);
    Frames(2);
    // From the start behind the camp, past the stalls to the mine.
    for (int i = 0; i < 80 && body.position().z < 12.0f; ++i) {
        HoldKey(SDL_SCANCODE_W, 10);
    }
    ASSERT_GT(body.position().z, 12.0f) << "the player did not walk";
    const float surface = body.position().y;
    LookToPitch(89.0f);
    for (int i = 0; i < 3; ++i) {
        DigWithF();
    }
    LookToPitch(10.0f);
    HoldKey(SDL_SCANCODE_D, 20);
    Frames(30);
    EXPECT_LT(body.position().y, surface - 1.0f) << "the player did not drop into the hole";
    const engine::Vec3 end = body.position();
    const long recordedFrames = engine::Time::frameCount();
    ASSERT_TRUE(game->Quit());
    char expected[17];
    std::snprintf(expected, sizeof expected, "%016llx",
                  static_cast<unsigned long long>(app::StateHash(game->session().store(), end)));
    game->session().runtime().RemoveSystem(probe);
    game.reset();
    ASSERT_TRUE(fs::is_regular_file(recordPath));

    // The recording began on an empty save folder, as the replay's does.
    const testsupport::TempDir replayDir{"window-replay"};
    testsupport::ProgramSettings run;
    run.program = testsupport::BuiltProgram("orevein");
    run.args = {"--headless",
                "--replay",
                recordPath.string(),
                "--data-dir",
                (replayDir / "save").string(),
                "--report",
                (replayDir / "r.json").string()};
    run.report = replayDir / "r.json";
    const testsupport::ProgramResult r = testsupport::RunProgram(std::move(run));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The replay played the session (the F key's digs are the developer's, not counted).
    EXPECT_EQ(r.report.at("frames").get<long>(), recordedFrames);
    EXPECT_EQ(r.report.at("scene"), "Game");
    EXPECT_LT(r.report.at("player_position").at(1).get<float>(), surface - 1.0f);
    EXPECT_EQ(r.report.at("state_hash").get<std::string>(), expected)
        << "the replay ended elsewhere: player at " << r.report.at("player_position").dump()
        << ", the window's at " << end.x << "," << end.y << "," << end.z;
}
