// The shallow cave drawn in the real game: the chamber hollowed at start with its chest, and
// the reward popup over it once the chest is opened. With OREVEIN_SCREENSHOT_DIR set the
// frames are kept for the documentation.
#include "app/WindowGame.h"
#include "engine/core/GameObject.h"
#include "engine/image/Image.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/terrain/Terrain.h"
#include "game/caves/CaveBuilder.h"
#include "game/caves/ChestNormal.h"
#include "game/caves/PopupReward.h"
#include "game/model/Belongings.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameManager.h"
#include "game/state/InitGame.h"
#include "game/ui/UIManager.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr double STEP = 1.0 / 60.0;

class CaveRender : public ::testing::Test {
protected:
    void SetUp() override {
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
        game->view().Detach();
        game->session().store().SetInt("done_tutor", 1);
        game->session().store().SetInt("done_energy", 1);
        for (int i = 0; i < 1500 && !Ready(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(Ready()) << "the game never came up";
        game->gameObjects().uiManager->popupLanguage->Hide();
        Frames(40);
        ASSERT_NE(game::GameManager::Instance->m_terrainRuntime, nullptr);
        ASSERT_TRUE(game::GameManager::Instance->m_terrainRuntime->ProcessUntilIdle());
        Frames(2);
    }
    void TearDown() override { game.reset(); }
    bool Ready() {
        const game::GameSceneObjects& made = game->gameObjects();
        return game::InitGame::Instance != nullptr &&
               !game::InitGame::Instance->loadingCanvas->activeSelf() &&
               made.uiManager != nullptr && made.uiManager->popupLanguage != nullptr &&
               made.player != nullptr && made.caves != nullptr;
    }
    void Frames(long n) { game->Run({.fixedFrameSeconds = STEP, .runFrames = n}); }
    void Pose(const engine::Vec3& at, float yaw, float pitch) {
        const game::GameSceneObjects& made = game->gameObjects();
        auto* controller = made.player->GetComponent<engine::CharacterController>();
        controller->SetEnabled(false);
        made.player->transform().SetPosition(at);
        made.player->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        controller->SetEnabled(true);
        made.camera->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    }
    engine::Image Shot(const std::string& name) {
        game->view().Attach(game->session().runtime());
        const fs::path path = dataDir / name;
        std::string error = "not written";
        game->view().renderer().RequestScreenshot(path.string(),
                                                  [&](const std::string& e) { error = e; });
        Frames(1);
        game->view().Detach();
        EXPECT_EQ(error, "");
        engine::Image image;
        EXPECT_EQ(engine::LoadPng(path.string(), image), "");
        if (docs != nullptr) {
            fs::copy_file(path, fs::path(docs) / name, fs::copy_options::overwrite_existing);
        }
        return image;
    }

    testsupport::TempDir dataDir{"cave"};
    const char* docs = nullptr;
    std::unique_ptr<app::WindowGame> game;
};

} // namespace

TEST_F(CaveRender, TheShallowCaveHoldsItsChestAndItsRewardPopupOpensOverIt) {
    const game::CaveParts& caves = *game->gameObjects().caves;
    ASSERT_FALSE(caves.chests.empty());
    game::ChestNormal& chest = *caves.chests.front();
    const engine::Vec3 at = chest.transform().position();
    // From across the chamber, the chest in the middle of the view.
    const engine::Vec3 stand = at + engine::Vec3{-4.5f, 0.1f, 0.0f};
    Pose(stand, 90.0f, 12.0f);
    Frames(30);
    // The player stands in open air inside the chamber, not buried in rock.
    EXPECT_FALSE(game::GameManager::Instance->m_terrainRuntime->SphereTouchesSolid(
        stand + engine::Vec3{0.0f, 1.0f, 0.0f}, 0.5f));
    const engine::Vec3 onScreen = engine::Camera::main()->WorldToScreenPoint(at);
    EXPECT_GT(onScreen.z, 0.0f) << "the chest is behind the view";
    const engine::Image cave = Shot("cave-chest.png");
    EXPECT_GT(onScreen.x, 0.0f);
    EXPECT_LT(onScreen.x, static_cast<float>(cave.width));

    const int money = game::Belongings::Money();
    chest.ClickInteract();
    // The lid, then the popup's opening and the reveal of its close and double buttons.
    Frames(static_cast<long>(4.0 / STEP));
    ASSERT_NE(caves.popup, nullptr);
    EXPECT_TRUE(caves.popup->isShow);
    const engine::Image reward = Shot("cave-reward.png");
    EXPECT_GT(reward.width, 0);
    caves.popup->Hide();
    EXPECT_GT(game::Belongings::Money(), money);
}
