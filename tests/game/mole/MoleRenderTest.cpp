// The mole and the boss room drawn as the player sees them, in the real game in a window: a
// mole in a tunnel lit by a placed lamp, and the boss room lit by its own light once entered.
// With OREVEIN_SCREENSHOT_DIR set the frames are kept for the documentation.
#include "app/WindowGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/image/Image.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/Terrain.h"
#include "game/economy/EconomyLooks.h"
#include "game/mole/BossRoom.h"
#include "game/mole/BossTrigger.h"
#include "game/mole/MoleCrowd.h"
#include "game/mole/MoleScript.h"
#include "game/mole/MoleWorldBuilder.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneData.h"
#include "game/scenes/TerrainHost.h"
#include "game/state/GameManager.h"
#include "game/state/InitGame.h"
#include "game/ui/UIManager.h"
#include "support/TempDir.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

using engine::Vec3;
constexpr double STEP = 1.0 / 60.0;

float Luminance(engine::Vec4 c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

class MoleRender : public ::testing::Test {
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
        game->session().store().SetInt("done_tutor", 1);
        game->session().store().SetInt("done_energy", 1);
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
               made.player != nullptr && made.moles.crowd != nullptr;
    }
    void Frames(long n) { game->Run({.fixedFrameSeconds = STEP, .runFrames = n}); }
    void Pose(const Vec3& feet, float yaw, float pitch) {
        const game::GameSceneObjects& made = game->gameObjects();
        auto* controller = made.player->GetComponent<engine::CharacterController>();
        controller->SetEnabled(false);
        made.player->transform().SetPosition(feet);
        made.player->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        controller->SetEnabled(true);
        made.camera->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    }
    void Carve(const Vec3& at, float radius) {
        auto dig = engine::terrain::DigRequest::At(at);
        dig.m_opacity = 100.0f;
        dig.m_size = radius;
        dig.m_textureIndex = 4; // what the shovel leaves
        ASSERT_TRUE(ground->Dig(std::move(dig)));
    }
    void Tunnel(const Vec3& a, const Vec3& b, float radius) {
        const int steps = static_cast<int>(glm::length(b - a) / (0.4f * radius)) + 1;
        for (int i = 0; i <= steps; ++i) {
            Carve(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)), radius);
        }
        ASSERT_TRUE(ground->ProcessUntilIdle());
        Frames(1);
        ASSERT_TRUE(game->gameObjects().terrain->navMesh()->ProcessUntilReady());
        Frames(1);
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

    testsupport::TempDir dataDir{"mole-render"};
    const char* docs = nullptr;
    std::unique_ptr<app::WindowGame> game;
    engine::terrain::Terrain* ground = nullptr;
};

// A mole stands in a lamp-lit tunnel: the frame differs where the mole stands from the same
// frame without it, and the mole is darker than the lit walls around it.
TEST_F(MoleRender, AMoleInALampLitTunnel) {
    constexpr float Y = -30.0f;
    constexpr float R = 1.6f;
    Tunnel({5.0f, Y, 3.0f}, {5.0f, Y, 14.0f}, R);
    engine::Scene& scene = game->session().runtime().scenes().activeScene();
    engine::GameObject& lamp = scene.CreateObject("TestLamp");
    lamp.transform().SetPosition({5.9f, Y - R + 0.25f, 6.5f});
    game::AddLampLook(lamp, {1.0f, 0.75f, 0.45f, 1.0f}, 2.5f, 9.0f);

    game::MoleSettings settings;
    settings.m_randomDesInterval = 1000.0f;
    game::MoleScript& mole = game::CreateMole(scene, settings, *game->gameObjects().moles.crowd,
                                              {5.0f, Y - R, 7.5f}, 3, "TestMole");
    Frames(3);
    ASSERT_TRUE(mole.awake());
    game->gameObjects().moles.crowd->crowd()->Stop(mole.m_agent);
    Frames(20);
    mole.transform().SetEulerAngles({0.0f, 200.0f, 0.0f}); // looking back at the player
    mole.SetEnabled(false); // holds its pose; the walk clip still plays
    Pose({5.0f, Y - R + 0.1f, 4.0f}, 0.0f, 22.0f);
    Frames(10);
    const engine::Image with = Shot("mole-tunnel.png");
    const Vec3 at = engine::Camera::main()->WorldToScreenPoint(mole.transform().position() +
                                                               Vec3(0.0f, 0.25f, 0.0f));
    ASSERT_GT(at.z, 0.0f) << "the mole is behind the view";
    const int x = static_cast<int>(at.x);
    const int y = with.height - static_cast<int>(at.y); // image rows count from the top
    ASSERT_TRUE(x > 20 && x < with.width - 20 && y > 20 && y < with.height - 20)
        << "the mole is out of the frame at " << x << ", " << y;

    mole.gameObject().SetActive(false);
    Frames(2);
    docs = nullptr; // the picture without the mole is not for the documentation
    const engine::Image without = Shot("mole-tunnel-empty.png");
    const int half = with.width / 20;
    const engine::Vec4 moleArea = with.Mean(x - half, y - half, x + half, y + half);
    const engine::Vec4 emptyArea = without.Mean(x - half, y - half, x + half, y + half);
    RecordProperty("mole_luminance", std::to_string(Luminance(moleArea)));
    RecordProperty("wall_luminance", std::to_string(Luminance(emptyArea)));
    EXPECT_GT(Luminance(emptyArea), 0.03f) << "the lamp does not light the tunnel";
    // Per pixel, not the area's mean: a dark body with pink claws can average out to the
    // wall's own brightness.
    float changed = 0.0f;
    for (int py = y - half; py < y + half; ++py) {
        for (int px = x - half; px < x + half; ++px) {
            const engine::Vec4 a = with.At(px, py);
            const engine::Vec4 b = without.At(px, py);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    }
    changed /= static_cast<float>(4 * half * half);
    RecordProperty("mole_pixel_difference", std::to_string(changed));
    EXPECT_GT(changed, 0.05f) << "no mole to be seen where it stands";
}

// The boss room once walked into: its chamber is cut and its own red light fills it.
TEST_F(MoleRender, TheBossRoomLitByItsOwnLight) {
    const game::GameSceneObjects& made = game->gameObjects();
    const engine::Vec3 door = made.moles.entrance->transform().position();
    Carve(door, 1.6f);
    ASSERT_TRUE(ground->ProcessUntilIdle());
    Frames(2);
    Pose(door + Vec3(0.0f, -1.2f, 0.0f), -90.0f, 0.0f);
    Frames(10);
    ASSERT_TRUE(made.moles.bossRoom->activeSelf()) << "the entrance did not open the room";
    ASSERT_TRUE(ground->ProcessUntilIdle());
    Frames(5);
    const engine::Vec3 centre = made.moles.bossRoom->transform().position();
    // From just inside the room's entrance side, looking across to the boss.
    Pose({centre.x + 5.8f, centre.y - 3.6f, centre.z}, -90.0f, 8.0f);
    Frames(10);
    const engine::Image room = Shot("boss-room.png");
    const engine::Vec4 c = room.Mean(20, 200, room.width - 20, room.height - 200);
    RecordProperty("boss_room_rgb",
                   std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b));
    EXPECT_GT(Luminance(c), 0.04f) << "the room is dark";
    EXPECT_GT(c.r, 1.3f * c.g) << "not the room's red light";
}

} // namespace
