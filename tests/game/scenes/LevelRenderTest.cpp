// The level drawn as the player sees it, in the real game: the camp in daylight, the dark
// of the deep mine, a lava pocket's warning glow, digging that knocks ores loose and the
// selling popup. With OREVEIN_SCREENSHOT_DIR set the frames are kept for the documentation.
#include "app/WindowGame.h"
#include "engine/core/GameObject.h"
#include "engine/image/Image.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/terrain/Terrain.h"
#include "game/digging/DigToolManager.h"
#include "game/ores/Inventory.h"
#include "game/ores/OreBase.h"
#include "game/player/EnergyScript.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameManager.h"
#include "game/state/InitGame.h"
#include "game/ui/BasePopup.h"
#include "game/ui/UIManager.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr double STEP = 1.0 / 60.0;

float Luminance(engine::Vec4 c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

class LevelRender : public ::testing::Test {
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
        game->view().Detach(); // only the frames looked at are drawn
        // A player who has done the lessons: no hints over the views.
        game->session().store().SetInt("done_tutor", 1);
        game->session().store().SetInt("done_energy", 1);
        // Up to the end of the loading screen, then the first launch's language list away.
        for (int i = 0; i < 1500 && !Ready(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(Ready()) << "the game never came up";
        game->gameObjects().uiManager->popupLanguage->Hide();
        Frames(40);
        ground = game::GameManager::Instance->m_terrainRuntime;
        ASSERT_NE(ground, nullptr);
    }
    void TearDown() override { game.reset(); }
    bool Ready() {
        const game::GameSceneObjects& made = game->gameObjects();
        return game::InitGame::Instance != nullptr &&
               !game::InitGame::Instance->loadingCanvas->activeSelf() &&
               made.uiManager != nullptr && made.uiManager->popupLanguage != nullptr &&
               made.player != nullptr;
    }
    void Frames(long n) { game->Run({.fixedFrameSeconds = STEP, .runFrames = n}); }

    // The player's feet at `at`, turned to `yaw`, looking `pitch` degrees down.
    void Pose(const engine::Vec3& at, float yaw, float pitch) {
        const game::GameSceneObjects& made = game->gameObjects();
        auto* controller = made.player->GetComponent<engine::CharacterController>();
        controller->SetEnabled(false);
        made.player->transform().SetPosition(at);
        made.player->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        controller->SetEnabled(true);
        made.camera->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    }
    void Carve(const engine::Vec3& at, float size) {
        engine::terrain::DigRequest dig;
        dig.m_position = at;
        dig.m_opacity = 100.0f;
        dig.m_size = size;
        ASSERT_TRUE(ground->Dig(std::move(dig)));
    }
    // A straight tunnel of `size` from a to b, done.
    void Tunnel(const engine::Vec3& a, const engine::Vec3& b, float size) {
        const int steps = static_cast<int>(glm::length(b - a) / (0.3f * size)) + 1;
        for (int i = 0; i <= steps; ++i) {
            Carve(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)), size);
        }
        ASSERT_TRUE(ground->ProcessUntilIdle());
        Frames(2);
    }
    // Draws one frame; loads it back.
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

    testsupport::TempDir dataDir{"level"};
    const char* docs = nullptr;
    std::unique_ptr<app::WindowGame> game;
    engine::terrain::Terrain* ground = nullptr;
};

} // namespace

// The camp on the surface, in daylight: the sky above the stalls is bright.
TEST_F(LevelRender, TheCampStandsInDaylight) {
    // From the west end of the row of stalls, so all three line up in the view.
    Pose({5.0f, 0.3f, 1.0f}, 118.0f, 9.0f);
    Frames(20);
    const engine::Image camp = Shot("camp.png");
    // Above the horizon (the HUD's read-outs stay within the top 170 pixels).
    const float sky = Luminance(camp.Mean(20, 180, camp.width - 20, 260));
    RecordProperty("camp_sky_luminance", std::to_string(sky));
    EXPECT_GT(sky, 0.45f);
}

// Unlit tunnel walls get darker with depth: a shallow tunnel keeps a little light from the
// surface, the deep one is near black, and a lava pocket's glow reddens the rock before a
// tunnel breaks into it.
TEST_F(LevelRender, TheDeepMineIsDarkButForTheGlowOfItsLava) {
    auto wallLight = [&](float y, const char* name) {
        const engine::Vec3 from{4.0f, y, 4.0f};
        Tunnel(from, from + engine::Vec3{0.0f, 0.0f, 8.0f}, 3.0f);
        Pose(from + engine::Vec3{0.0f, -1.1f, 0.0f}, 0.0f, 10.0f);
        Frames(10);
        const engine::Image image = Shot(name);
        return Luminance(image.Mean(140, 190, 360, 560)); // the walls, clear of the HUD
    };
    const float shallow = wallLight(-12.0f, "depth-shallow.png");
    const float deep = wallLight(-160.0f, "depth-deep.png");
    RecordProperty("tunnel_luminance_12m", std::to_string(shallow));
    RecordProperty("tunnel_luminance_160m", std::to_string(deep));
    EXPECT_LT(deep, shallow * 0.7f) << deep << " vs " << shallow;

    // Towards the northern lava pocket (at 6, -128, 27, 2.5 m across), stopping 2 m short.
    const engine::Vec3 start{6.0f, -128.0f, 17.0f};
    Tunnel(start, {6.0f, -128.0f, 22.5f}, 3.0f);
    Pose(start + engine::Vec3{0.0f, -1.1f, 0.0f}, 0.0f, 0.0f);
    Frames(10);
    const engine::Image lava = Shot("lava-pocket.png");
    const engine::Vec4 c = lava.Mean(140, 300, lava.width - 140, 600);
    RecordProperty("lava_tunnel_rgb",
                   std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b));
    EXPECT_GT(Luminance(c), deep * 2.0f);
    EXPECT_GT(c.r, 1.6f * c.b) << "the glow is not the lava's warm colour";
}

// The shovel in the mine's first metres: digs knock ores loose and they fly out.
TEST_F(LevelRender, DiggingKnocksOresLooseInView) {
    const game::GameSceneObjects& made = game->gameObjects();
    game::GameManager& gm = *game::GameManager::Instance;
    // A few digs at one spot reach only as far as the shovel does; move on along the
    // surface until one of them frees a shallow ore.
    bool loose = false;
    for (int spot = 0; spot < 8 && !loose; ++spot) {
        Pose({10.0f + 2.5f * static_cast<float>(spot), 0.2f, 12.0f}, 30.0f, 60.0f);
        Frames(10);
        for (int dig = 0; dig < 8 && !loose; ++dig) {
            made.battery->Recharge();
            made.tools->Dig();
            for (int i = 0; i < 40 && !loose; ++i) {
                Frames(1);
                loose = !gm.physicsPersist().empty();
            }
        }
    }
    ASSERT_TRUE(loose) << "no ore came loose in 64 digs at 8 spots";
    Frames(14); // in the air
    const engine::Image image = Shot("digging-ores.png");
    const engine::Vec3 at = engine::Camera::main()->WorldToScreenPoint(
        gm.physicsPersist().front()->transform().position());
    EXPECT_GT(at.z, 0.0f) << "the loose ore is behind the view";
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, static_cast<float>(image.width));
}

// At the selling table with a bag of ores: its popup over the camp.
TEST_F(LevelRender, TheSellingPopupOpensOverTheCamp) {
    const game::GameSceneObjects& made = game->gameObjects();
    std::string error;
    const auto data = game::GameSceneData::Load(fs::path(OREVEIN_TEST_SOURCE_DIR) / "data", error);
    ASSERT_TRUE(data) << error;
    made.bag->TakeItem(data->ores->m_items.Get(game::OreType::COPPER), 5);
    made.bag->TakeItem(data->ores->m_items.Get(game::OreType::IRON), 3);
    made.bag->TakeItem(data->ores->m_items.Get(game::OreType::SILVER), 1);
    Pose(data->layout.sellTable + engine::Vec3{0.0f, 0.3f, 2.2f}, 180.0f, 12.0f);
    Frames(10);
    made.uiManager->popupSell->Show();
    Frames(40); // its opening animation
    EXPECT_TRUE(made.uiManager->popupSell->isShow);
    const engine::Image image = Shot("camp-sell.png");
    EXPECT_GT(image.width, 0);
}
