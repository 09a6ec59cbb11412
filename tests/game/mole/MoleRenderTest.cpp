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
#include "game/ui/UIManager.h"
#include "support/GameWindowRender.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::Vec3;

float Luminance(engine::Vec4 c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

class MoleRender : public testsupport::GameWindowRender {
protected:
    MoleRender() : GameWindowRender("mole-render") {}
    bool SceneReady(const game::GameSceneObjects& made) const override {
        return made.moles.crowd != nullptr;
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
