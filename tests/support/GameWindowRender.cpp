/*
 * Brings the whole game up for a test and draws it only on request. SetUp() creates the game,
 * detaches its view and steps frames until Ready() holds and the scene has settled, then hands
 * over to GameUp(). After that a test moves time on with Frames(), places the player with Pose()
 * and takes pictures with Shot(), which attaches the view for a single frame. Methods that go
 * through `game` need SetUp() to have made it.
 */
#include "support/GameWindowRender.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/terrain/Terrain.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameManager.h"
#include "game/state/InitGame.h"
#include "game/ui/UIManager.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace testsupport {

void GameWindowRender::SetUp() {
    app::WindowGameSettings settings;
    settings.dataDir = dataDir.Path();
    settings.assetsDir = fs::path(OREVEIN_TEST_SOURCE_DIR) / "data";
    settings.silent = true;
    settings.deviceNetwork = false;
    settings.window.x = 0;
    settings.window.y = 0;
    docs = std::getenv("OREVEIN_SCREENSHOT_DIR");
    if (docs == nullptr) {
        settings.renderer.groundTextureSize = 64;
        settings.renderer.shadowMapSize = 512;
    } else {
        settings.renderer.anisotropyInSoftware = true;
    }
    std::string error;
    game = app::WindowGame::Create(settings, error);
    ASSERT_NE(game, nullptr) << error;
    game->view().Detach(); // only the frames looked at are drawn
    if (!newPlayer) {
        // A player who has done the lessons: no hints over the views.
        game->session().store().SetInt("done_tutor", 1);
        game->session().store().SetInt("done_energy", 1);
    }
    // Up to the end of the loading screen, then the first launch's language list away.
    for (int i = 0; i < 1500 && !Ready(); ++i) {
        // At most 1500 frames of 1/60 s, so a game that never gets ready fails after 25 seconds of
        // game time instead of looping on.
        Frames(1);
    }
    ASSERT_TRUE(Ready()) << "the game never came up";
    if (!newPlayer) {
        game->gameObjects().uiManager->popupLanguage->Hide();
    }
    Frames(40);
    ground = game::GameManager::Instance->m_terrainRuntime;
    ASSERT_NE(ground, nullptr);
    GameUp();
}

void GameWindowRender::TearDown() {
    game.reset();
}

bool GameWindowRender::SceneReady(const game::GameSceneObjects&) const {
    return true;
}

bool GameWindowRender::Ready() const {
    const game::GameSceneObjects& made = game->gameObjects();
    // Each pointer is tested before it is used, and SceneReady() comes last, so an override may
    // count on the player, the UI manager and its language popup being there.
    return game::InitGame::Instance != nullptr &&
           !game::InitGame::Instance->loadingCanvas->activeSelf() && made.uiManager != nullptr &&
           made.uiManager->popupLanguage != nullptr && made.player != nullptr && SceneReady(made);
}

void GameWindowRender::Frames(long n) {
    game->Run({.fixedFrameSeconds = STEP, .runFrames = n});
}

void GameWindowRender::Pose(const engine::Vec3& at, float yaw, float pitch) {
    const game::GameSceneObjects& made = game->gameObjects();
    auto* controller = made.player->GetComponent<engine::CharacterController>();
    // The controller is off while the transform jumps. The turn is split: yaw goes to the player,
    // pitch to the camera, whose own yaw and roll become zero.
    controller->SetEnabled(false);
    made.player->transform().SetPosition(at);
    made.player->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    controller->SetEnabled(true);
    made.camera->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
}

engine::Image GameWindowRender::Shot(const std::string& name, bool keep) {
    game->view().Attach(game->session().runtime());
    const fs::path path = dataDir / name;
    // Stands until the callback replaces it, so a frame that saves no picture fails the check
    // below.
    std::string error = "not written";
    game->view().renderer().RequestScreenshot(path.string(),
                                              [&](const std::string& e) { error = e; });
    Frames(1);
    game->view().Detach();
    EXPECT_EQ(error, "");
    engine::Image image;
    EXPECT_EQ(engine::LoadPng(path.string(), image), "");
    if (keep && docs != nullptr) {
        fs::copy_file(path, fs::path(docs) / name, fs::copy_options::overwrite_existing);
    }
    return image;
}

void GameWindowRender::ShowHud(bool shown) {
    game->gameObjects().hudRoot->gameObject().SetActive(shown);
}

} // namespace testsupport
