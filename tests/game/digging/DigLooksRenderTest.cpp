// Digging as the player sees it in the real game: the held tools where the hands are, a
// shovel pit whose walls are smooth (read back from the ground's normals as the renderer
// draws them), a swing throwing dirt and the drill running. With OREVEIN_SCREENSHOT_DIR set
// the colour frames are kept for the documentation.
#include "app/WindowGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/image/Image.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/Terrain.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/DrillScript.h"
#include "game/digging/ShovelScript.h"
#include "game/player/EnergyScript.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameManager.h"
#include "game/ui/BasePopup.h"
#include "game/ui/UIManager.h"
#include "support/GameWindowRender.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Vec3;
using engine::Vec4;

class DigLooksRender : public testsupport::GameWindowRender {
protected:
    DigLooksRender() : GameWindowRender("diglooks") {}
    bool SceneReady(const game::GameSceneObjects& made) const override {
        return made.tools != nullptr;
    }
    void GameUp() override {
        tools = game->gameObjects().tools;
        ASSERT_NE(tools, nullptr);
    }
    // The first solid point straight below `p`.
    Vec3 FloorBelow(Vec3 p) const {
        for (int i = 0; i < 4000 && ground->FieldValue(p) > 0.0f; ++i) {
            p.y -= 0.01f;
        }
        return p;
    }
    // A pit as a player digs it: standing at `feet`, looking down ahead, swing after swing
    // with the real shovel, each into whatever the last one left.
    void DigPit(const Vec3& feet, float yaw, int swings) {
        const game::GameSceneObjects& made = game->gameObjects();
        Pose(feet, yaw, 60.0f);
        Frames(10);
        for (int i = 0; i < swings; ++i) {
            made.battery->Recharge();
            tools->Dig();
            Frames(50);
        }
        ASSERT_TRUE(ground->ProcessUntilIdle());
        Frames(3);
    }
    // The ground's normals in view, as the renderer draws them (no HUD, no tool in hand).
    engine::Image NormalsShot(const std::string& name) {
        engine::RenderEnvironment& env = game->view().renderer().environment();
        ShowHud(false);
        tools->m_shovel->m_modelObject->SetActive(false);
        env.terrain.showNormals = true;
        const engine::Image image = Shot(name);
        env.terrain.showNormals = false;
        tools->m_shovel->m_modelObject->SetActive(true);
        ShowHud(true);
        return image;
    }

    game::DigToolManager* tools = nullptr;
};

Vec3 Decode(const Vec4& c) {
    const Vec3 n{c.r * 2.0f - 1.0f, c.g * 2.0f - 1.0f, c.b * 2.0f - 1.0f};
    const float len = glm::length(n);
    return len > 1e-4f ? n / len : Vec3(0.0f);
}

// How a patch of the normals view changes from pixel to pixel: of the neighbouring pairs
// (across and down) inside the rectangle, the share that turn by more than `degrees`.
struct NormalSteps {
    int pairs = 0;
    int steps = 0;
    [[nodiscard]] float share() const {
        return pairs > 0 ? static_cast<float>(steps) / static_cast<float>(pairs) : 1.0f;
    }
};
NormalSteps CountSteps(const engine::Image& img, int x0, int y0, int x1, int y1, float degrees) {
    NormalSteps s;
    const float cosLimit = std::cos(glm::radians(degrees));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec3 n = Decode(img.At(x, y));
            for (const Vec3& m : {Decode(img.At(x + 1, y)), Decode(img.At(x, y + 1))}) {
                ++s.pairs;
                s.steps += glm::dot(n, m) < cosLimit ? 1 : 0;
            }
        }
    }
    return s;
}

// Screen pixels (rows from the top) where `a` and `b` differ visibly.
std::vector<engine::Vec2> Differing(const engine::Image& a, const engine::Image& b) {
    std::vector<engine::Vec2> out;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const Vec4 p = a.At(x, y);
            const Vec4 q = b.At(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.06f) {
                out.emplace_back(static_cast<float>(x), static_cast<float>(y));
            }
        }
    }
    return out;
}

} // namespace

// A fresh shovel pit seen from its rim: the far wall and the floor turn smoothly, without the
// cube steps a field that jumps from solid to air within a voxel gives; only the creases of
// the rim and the floor's edges turn sharply, and they are thin lines.
TEST_F(DigLooksRender, AShovelPitsWallsTurnSmoothly) {
    const Vec3 feet = FloorBelow({20.0f, 2.0f, 18.0f}) + Vec3{0.0f, 0.1f, 0.0f};
    DigPit(feet, 0.0f, 6);
    // Back from where the digging started, looking down into the pit.
    Pose(FloorBelow(feet + Vec3{0.0f, 2.0f, -2.2f}) + Vec3{0.0f, 0.1f, 0.0f}, 0.0f, 38.0f);
    Frames(10);
    const engine::Image normals = NormalsShot("fresh-pit-normals.png");
    const engine::Image pit = Shot("fresh-pit.png");
    ASSERT_GT(normals.width, 0);

    // The middle of the view, where the pit is: a third to two thirds across, a quarter to
    // three quarters down.
    const int x0 = normals.width / 3;
    const int x1 = normals.width * 2 / 3;
    const int y0 = normals.height / 4;
    const int y1 = normals.height * 3 / 4;
    // The view must show walls, not just the flat ground: facing sideways and towards the
    // player somewhere in the window.
    int walls = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec3 n = Decode(normals.At(x, y));
            walls += std::abs(n.y) < 0.5f ? 1 : 0;
        }
    }
    const int area = (x1 - x0) * (y1 - y0);
    RecordProperty("pit_wall_share", std::to_string(static_cast<float>(walls) / area));
    EXPECT_GT(walls, area / 5) << "the view shows too little of the pit's walls";

    RecordProperty("pit_normal_steps_over_4deg",
                   std::to_string(CountSteps(normals, x0, y0, x1, y1, 4.0f).share()));
    RecordProperty("pit_normal_steps_over_8deg",
                   std::to_string(CountSteps(normals, x0, y0, x1, y1, 8.0f).share()));
    const NormalSteps sharp = CountSteps(normals, x0, y0, x1, y1, 20.0f);
    RecordProperty("pit_normal_steps_over_20deg", std::to_string(sharp.share()));
    // Measured on this pit: 0.44 % when a dig stored the plain sum (walls cut from voxel steps,
    // ledges left sharp), 0.23 % now, nearly all of it the rim and the floor's edges.
    EXPECT_LT(sharp.share(), 0.0035f) << sharp.steps << " of " << sharp.pairs
                                      << " neighbouring pixels turn by more than 20 degrees";
    EXPECT_GT(pit.width, 0);
}

// The held shovel sits low and to the right, inside the outline of its parts, and its blade
// is a solid shape (not a few stray pixels); once the drill replaces it, the drill's body is
// drawn and its bit turns from frame to frame while it runs.
TEST_F(DigLooksRender, TheHeldToolsCoverTheirPlaceOnScreen) {
    Pose(FloorBelow({12.0f, 2.0f, 8.0f}) + Vec3{0.0f, 0.1f, 0.0f}, 30.0f, 20.0f);
    Frames(10);
    ShowHud(false);
    engine::GameObject& shovel = *tools->m_shovel->m_modelObject;
    const engine::Image with = Shot("tool-with.png", false);
    shovel.SetActive(false);
    const engine::Image without = Shot("tool-without.png", false);
    shovel.SetActive(true);
    const std::vector<engine::Vec2> mask = Differing(with, without);
    const float w = static_cast<float>(with.width);
    const float h = static_cast<float>(with.height);
    ASSERT_GT(mask.size(), 0u) << "no shovel drawn";

    // Where the parts are: the screen box of every mesh of the model.
    const engine::Camera& camera = *engine::Camera::main();
    engine::Vec2 low{w, h};
    engine::Vec2 high{0.0f, 0.0f};
    std::vector<engine::MeshRenderer*> parts;
    shovel.GetComponentsInChildren(parts);
    ASSERT_FALSE(parts.empty());
    for (const engine::MeshRenderer* r : parts) {
        const engine::Bounds b = r->worldBounds();
        for (int c = 0; c < 8; ++c) {
            const Vec3 corner{(c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y,
                              (c & 4) ? b.max.z : b.min.z};
            const Vec3 s = camera.WorldToScreenPoint(corner);
            const engine::Vec2 p{s.x, h - s.y};
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    low = glm::max(low, engine::Vec2(0.0f));
    high = glm::min(high, engine::Vec2(w, h));
    int inside = 0;
    engine::Vec2 centre{0.0f};
    for (const engine::Vec2& p : mask) {
        inside += (p.x >= low.x - 2 && p.x <= high.x + 2 && p.y >= low.y - 2 && p.y <= high.y + 2)
                      ? 1
                      : 0;
        centre += p;
    }
    centre /= static_cast<float>(mask.size());
    const float share = static_cast<float>(mask.size()) / (w * h);
    RecordProperty("shovel_screen_share", std::to_string(share));
    EXPECT_GT(static_cast<float>(inside), 0.98f * static_cast<float>(mask.size()))
        << "the shovel is drawn outside the outline of its parts";
    EXPECT_GT(centre.x, 0.5f * w) << "the shovel is not held on the right";
    EXPECT_GT(centre.y, 0.5f * h) << "the shovel is not held low";
    // A shovel, not a stick: it fills a good part of the view's lower right.
    EXPECT_GT(share, 0.03f);

    // The blade alone: a solid patch around its middle.
    tools->m_shovelMesh->gameObject().SetActive(false);
    const engine::Image noBlade = Shot("tool-noblade.png", false);
    tools->m_shovelMesh->gameObject().SetActive(true);
    const std::vector<engine::Vec2> blade = Differing(with, noBlade);
    RecordProperty("blade_pixels", std::to_string(blade.size()));
    EXPECT_GT(blade.size(), mask.size() / 5) << "the blade is a sliver of the tool";

    // The drill, running: its body on the right, its bit turning between frames.
    tools->UpgradeTool();
    Frames(5);
    game::DrillScript& drill = *tools->m_drill;
    drill.SetDrillState(true);
    Frames(20);
    const engine::Image a = Shot("drill-a.png", false);
    const engine::Image b = Shot("drill-b.png", false);
    drill.m_modelObject->SetActive(false);
    const engine::Image bare = Shot("drill-none.png", false);
    drill.m_modelObject->SetActive(true);
    const std::vector<engine::Vec2> body = Differing(a, bare);
    ASSERT_GT(body.size(), 0u) << "no drill drawn";
    engine::Vec2 bodyCentre{0.0f};
    for (const engine::Vec2& p : body) {
        bodyCentre += p;
    }
    bodyCentre /= static_cast<float>(body.size());
    EXPECT_GT(bodyCentre.x, 0.45f * w);
    EXPECT_GT(bodyCentre.y, 0.45f * h);
    const std::size_t turning = Differing(a, b).size();
    RecordProperty("drill_pixels_changing", std::to_string(turning));
    EXPECT_GT(turning, body.size() / 50) << "the running drill does not move";
    EXPECT_LT(turning, body.size() + body.size() / 2) << "more changes than the drill covers";
    drill.SetDrillState(false);
}

// Screenshots for the documentation: a swing throwing dirt, and the drill running into a
// wall of the pit.
TEST_F(DigLooksRender, ASwingThrowsDirtAndTheDrillRuns) {
    const game::GameSceneObjects& made = game->gameObjects();
    // Far enough from the bite that the player does not drop into it.
    Pose(FloorBelow({24.0f, 2.0f, 10.0f}) + Vec3{0.0f, 0.1f, 0.0f}, 20.0f, 40.0f);
    Frames(10);
    made.battery->Recharge();
    bool hit = false;
    tools->m_shovel->m_animator->OnEvent("PerformDig",
                                         [&](const engine::AnimationEvent&) { hit = true; });
    tools->Dig();
    for (int i = 0; i < 60 && !hit; ++i) {
        Frames(1);
    }
    ASSERT_TRUE(hit) << "the swing never reached its hit";
    Frames(2); // the dust rising, the blade loaded
    EXPECT_TRUE(tools->m_shovel->m_modelObject->activeInHierarchy());
    const engine::Image swing = Shot("swing-dirt.png");
    EXPECT_GT(swing.width, 0);

    // The drill biting into the ground ahead, a second and a half in.
    tools->UpgradeTool();
    Frames(5);
    Pose(FloorBelow({14.0f, 2.0f, 24.0f}) + Vec3{0.0f, 0.1f, 0.0f}, 0.0f, 50.0f);
    Frames(5);
    made.battery->Recharge();
    tools->m_drill->SetDrillState(true);
    Frames(90);
    const engine::Image drill = Shot("drill-running.png");
    EXPECT_TRUE(tools->m_drill->m_isDrilling);
    tools->m_drill->SetDrillState(false);
}
