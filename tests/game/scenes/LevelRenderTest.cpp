// The level drawn as the player sees it, in the real game: the camp in daylight, the dark
// of the deep mine, a lava pocket's warning glow, digging that knocks ores loose and the
// selling popup. With OREVEIN_SCREENSHOT_DIR set the frames are kept for the documentation.
#include "app/WindowGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/image/Image.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/PointLight.h"
#include "engine/store/KeyValueStore.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/CanvasGroup.h"
#include "game/digging/DigToolManager.h"
#include "game/economy/EconomyLooks.h"
#include "game/ores/Inventory.h"
#include "game/ores/OreBase.h"
#include "game/player/EnergyScript.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameManager.h"
#include "game/tutorial/TutorPopupGate.h"
#include "game/tutorial/TutorialBuilder.h"
#include "game/ui/BasePopup.h"
#include "game/ui/UIManager.h"
#include "support/GameWindowRender.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

float Luminance(engine::Vec4 c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Pixels whose colour differs between two frames of the same view by more than a trace.
int Differing(const engine::Image& a, const engine::Image& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.height, b.height); ++y) {
        for (int x = 0; x < std::min(a.width, b.width); ++x) {
            const engine::Vec4 d = glm::abs(a.At(x, y) - b.At(x, y));
            n += (d.r + d.g + d.b > 0.06f) ? 1 : 0;
        }
    }
    return n;
}

class LevelRender : public testsupport::GameWindowRender {
protected:
    LevelRender() : GameWindowRender("level") {}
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
};

} // namespace

// The camp on the surface, in daylight: the sky above the stalls is bright.
TEST_F(LevelRender, TheCampStandsInDaylight) {
    // From the west end of the row of stalls, on the camp's side of the mine's fence, so all
    // three line up in the view.
    Pose({5.0f, 0.3f, -2.5f}, 108.0f, 9.0f);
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

// The first view of the game: the camp's stalls ahead and, beyond them, the first-dig sign,
// both on screen and neither hidden behind anything (taking either away changes the frame
// where it stands), in a frame of at most 150 draw calls.
TEST_F(LevelRender, TheStartViewHoldsTheCampAndTheFirstDigSign) {
    const game::GameSceneObjects& made = game->gameObjects();
    std::string error;
    const auto data = game::GameSceneData::Load(fs::path(OREVEIN_TEST_SOURCE_DIR) / "data", error);
    ASSERT_TRUE(data) << error;
    const game::LevelLayout& layout = data->layout;
    Pose(layout.playerStart, layout.playerStartYawDegrees, 0.0f);
    Frames(20);
    const engine::Image view = Shot("start-view.png");
    const engine::RenderStats stats = game->view().renderer().stats();
    RecordProperty("start_view_draw_calls", std::to_string(stats.drawCalls));
    RecordProperty("start_view_shadow_draw_calls", std::to_string(stats.shadowDrawCalls));
    RecordProperty("start_view_objects_drawn", std::to_string(stats.objectsDrawn));
    EXPECT_LE(stats.drawCalls, 150) << stats.shadowDrawCalls << " of them for the shadows, "
                                    << stats.objectsDrawn << " objects drawn";

    const engine::Camera* camera = made.cameraComponent;
    ASSERT_NE(camera, nullptr);
    const auto onScreen = [&](const engine::Vec3& world, const char* what) {
        const engine::Vec3 p = camera->WorldToScreenPoint(world);
        EXPECT_GT(p.z, 0.0f) << what << " is behind the view";
        EXPECT_GT(p.x, 0.0f) << what;
        EXPECT_LT(p.x, static_cast<float>(view.width)) << what;
        EXPECT_GT(p.y, 0.0f) << what;
        EXPECT_LT(p.y, static_cast<float>(view.height)) << what;
    };
    for (const engine::Vec3& table : {layout.sellTable, layout.toolTable, layout.upgradeTable}) {
        onScreen(table + engine::Vec3{0.0f, 1.0f, 0.0f}, "a stall of the camp");
    }
    onScreen(layout.firstDigMarker + engine::Vec3{0.0f, 1.0f, 0.0f}, "the first-dig sign");

    // What each of them covers of the frame: the pixels that change when it goes.
    const auto covered = [&](engine::GameObject& thing) {
        const float scale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f); // flames and glows hold still between the frames
        const engine::Image with = Shot("start-view-with.png", false);
        thing.SetActive(false);
        const engine::Image without = Shot("start-view-without.png", false);
        thing.SetActive(true);
        engine::Time::SetTimeScale(scale);
        return Differing(with, without);
    };
    engine::Transform* camp = made.level.root->transform().Find("Camp");
    ASSERT_NE(camp, nullptr);
    const int campPixels = covered(camp->gameObject());
    const int markerPixels = covered(*made.firstDigMarker);
    RecordProperty("camp_pixels", std::to_string(campPixels));
    RecordProperty("marker_pixels", std::to_string(markerPixels));
    EXPECT_GT(campPixels, 1500) << "the camp is hidden or too small to see";
    EXPECT_GT(markerPixels, 150) << "the first-dig sign is hidden or too small to read";
}

// 160 m down, with no lamp, the walls close round the player still show by the player's own
// faint light; a lamp beside them lights them clearly more.
TEST_F(LevelRender, TheDeepestTunnelShowsItsWallsAndALampLightsThemMore) {
    const game::GameSceneObjects& made = game->gameObjects();
    const engine::Vec3 from{4.0f, -160.0f, 4.0f};
    Tunnel(from, from + engine::Vec3{0.0f, 0.0f, 8.0f}, 3.0f);
    // Looking down at the floor a couple of metres ahead: all of the view within 3 m.
    Pose(from + engine::Vec3{0.0f, -1.1f, 0.0f}, 0.0f, 40.0f);
    Frames(10);
    const auto wall = [&](const char* name, bool keep) {
        ShowHud(false);
        const engine::Image image = Shot(name, keep);
        ShowHud(true);
        return Luminance(image.Mean(image.width / 4, image.height / 3, image.width * 3 / 4,
                                    image.height * 2 / 3));
    };
    ASSERT_NE(made.playerGlow, nullptr);
    made.playerGlow->SetEnabled(false);
    const float dark = wall("depth-deep-unlit.png", false);
    made.playerGlow->SetEnabled(true);
    const float own = wall("depth-deep-own-light.png", false);
    ShowHud(true);
    Shot("depth-deep.png");

    // A lamp on the tunnel's floor a step ahead, as the economy's tuning makes it.
    std::string error;
    const auto data = game::GameSceneData::Load(fs::path(OREVEIN_TEST_SOURCE_DIR) / "data", error);
    ASSERT_TRUE(data) << error;
    const game::LampTuning& tuning = data->economy.tuning.lamp;
    engine::GameObject& lamp = made.player->scene().CreateObject("TestLamp");
    lamp.transform().SetPosition(from + engine::Vec3{0.8f, -2.3f, 2.0f});
    game::AddLampLook(lamp, tuning.lightColor, tuning.lightIntensity, tuning.lightRange);
    Frames(2);
    const float lit = wall("depth-deep-lamp-measure.png", false);
    Shot("depth-deep-lamp.png");
    RecordProperty("wall_luminance_160m_unlit", std::to_string(dark));
    RecordProperty("wall_luminance_160m_own_light", std::to_string(own));
    RecordProperty("wall_luminance_160m_lamp", std::to_string(lit));
    EXPECT_GT(own, 0.04f) << "with no lamp the walls within 3 m are black (" << dark << " unlit, "
                          << lit << " by a lamp)";
    EXPECT_GT(own, dark * 2.0f) << "the player's own light adds nothing";
    EXPECT_GT(lit, own * 1.5f) << "a lamp is no gain over the player's own light";
}

class FirstLaunchRender : public LevelRender {
protected:
    FirstLaunchRender() { newPlayer = true; }
};

// On the first launch the language list opens over the game; the tutorial's hints, arrow and
// markers wait behind it and show once it is closed.
TEST_F(FirstLaunchRender, NoTutorialElementIsDrawnWhileAPopupIsOpen) {
    const game::GameSceneObjects& made = game->gameObjects();
    ASSERT_NE(made.tutorial, nullptr);
    game::BasePopup* languages = made.uiManager->popupLanguage;
    ASSERT_TRUE(languages->isShow) << "a first launch opens the language list";
    Frames(60); // the tutorial has begun under it
    Shot("game-first-launch.png");

    engine::GameObject& tutorial = made.tutorial->root;
    game::TutorPopupGate& gate = made.tutorial->gate;
    // The tutorial's share of a frame: what changes when it is taken away.
    const auto drawn = [&] {
        const float scale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
        const engine::Image with = Shot("tutorial-with.png", false);
        tutorial.SetActive(false);
        const engine::Image without = Shot("tutorial-without.png", false);
        tutorial.SetActive(true);
        engine::Time::SetTimeScale(scale);
        return Differing(with, without);
    };
    EXPECT_TRUE(gate.holding());
    EXPECT_EQ(drawn(), 0) << "the tutorial draws over the open language list";
    // Without the gate the same moment would show it: the check above can see a hint.
    gate.SetEnabled(false);
    made.tutorial->gate.m_layer->alpha = 1.0f;
    EXPECT_GT(drawn(), 200) << "the tutorial had nothing to show yet";
    gate.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(drawn(), 0);

    languages->Hide();
    Frames(30);
    EXPECT_FALSE(gate.holding());
    EXPECT_GT(drawn(), 200) << "the tutorial did not come back once the list closed";
    Shot("tutorial-after-language.png");

    // Any popup holds it back, not only the language list.
    made.uiManager->popupSetting->Show();
    Frames(30);
    EXPECT_EQ(drawn(), 0) << "the tutorial draws over the settings popup";
}
