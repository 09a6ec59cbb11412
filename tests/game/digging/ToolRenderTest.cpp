// The tool models as the renderer draws them: the shovel shows where the player expects it
// (low right at rest, in the middle at the hit) and the drill is drawn once it is out.
// OREVEIN_TOOL_SHOTS=<folder> also saves the frames as PNGs for a look by eye.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/image/Image.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/DiggingTuning.h"
#include "game/digging/DrillScript.h"
#include "game/digging/ShovelScript.h"
#include "game/digging/ToolBuilder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using engine::Vec3;
using engine::Vec4;

// Renders real frames of the tools and judges them by colour instead of by scene state. SetUp
// builds the camera and the tools, Frame steps the runtime once and reads the pixels back, Around
// reduces the patch round a world point to its mean colour, and Difference turns two such means
// into one number. Each check compares a frame with the "bare" one, taken while the shovel model
// is hidden, so the camera must keep its pose through the whole test.
class ToolRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto layers = engine::PhysicsLayers::LoadFile("data/level/physics_layers.json", error);
        ASSERT_TRUE(layers) << error;
        engine::PhysicsLayers::SetActive(*layers);
        auto loaded = game::LoadDiggingTuning("data/tuning/digging.json");
        ASSERT_TRUE(loaded.tuning) << loaded.error;
        window = engine::Window::Create({}, error);
        ASSERT_NE(window, nullptr) << error;
        // The renderer is told whether the window runs on GLES, so the window has to exist first.
        renderer = engine::Renderer::Create({window->isGles()}, error);
        ASSERT_NE(renderer, nullptr) << error;
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(animation);
        runtime->AddSystem(*renderer);
        scene = &runtime->scenes().LoadScene({"tools", {}});
        engine::GameObject& eye = scene->CreateObject("Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0.0f, 1.6f, 0.0f});
        eye.transform().SetEulerAngles({10.0f, 0.0f, 0.0f});
        camera = &eye.AddComponent<engine::Camera>();
        tools = game::BuildDigTools(*scene, eye.transform(), *loaded.tuning, {});
        runtime->Step(1.0 / 60.0);
    }
    // The runtime goes first, while the animation system and the renderer it was given by
    // reference are still alive. The active physics layers are global state, so they are put back
    // to the default for the next test. This also runs when an assertion in SetUp has failed, and
    // then the runtime may still be null.
    void TearDown() override {
        runtime.reset();
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    }

    engine::Image Frame(const char* name) {
        // The step comes before the read, so whatever the test changed just before the call
        // already shows in this image.
        runtime->Step(1.0 / 60.0);
        engine::Image img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        if (const char* dir = std::getenv("OREVEIN_TOOL_SHOTS")) {
            EXPECT_EQ(engine::SavePng(img, std::string(dir) + "/" + name + ".png"), "");
        }
        return img;
    }
    // Mean colour round the screen point of `world`.
    Vec4 Around(const engine::Image& img, const Vec3& world) {
        const Vec3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x);
        // Screen points count y upwards from the bottom while image rows count down from the top.
        // In an image 720 high, a screen y of 100 is row 619.
        const int y = img.height - 1 - static_cast<int>(s.y);
        return img.Mean(x - 4, y - 4, x + 4, y + 4);
    }
    // Reads the live transform, so it has to be called at the moment whose pose matters: the point
    // moves with the swing.
    Vec3 BladeCentre() const {
        const engine::Transform& b = tools.blade->transform();
        return b.position() + b.forward() * 0.16f;
    }
    // Sums the absolute gaps of red, green and blue and ignores alpha. For example (0.5, 0.4, 0.3)
    // against (0.4, 0.4, 0.25) gives 0.1 + 0 + 0.05 = 0.15.
    static float Difference(const Vec4& a, const Vec4& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    // Declared before prefs, which holds a reference to the store and so must be destroyed before
    // it.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefs{*store};
    engine::AnimationSystem animation;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::Runtime> runtime;
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
    game::DigTools tools;
};

TEST_F(ToolRenderTest, TheShovelIsDrawnAtRestAndAtItsHitAndTheDrillOnceItIsOut) {
    const Vec3 restPoint = BladeCentre();
    const engine::Image rest = Frame("shovel_rest");
    tools.shovel->m_modelObject->SetActive(false);
    const engine::Image bare = Frame("bare");
    EXPECT_GT(Difference(Around(rest, restPoint), Around(bare, restPoint)), 0.15f)
        << "no shovel drawn at rest";
    tools.shovel->m_modelObject->SetActive(true);

    bool hit = false;
    engine::Image atHit;
    Vec3 hitPoint{0.0f};
    // The event fires inside the Step that Frame makes, so the blade's position is stored for the
    // very frame that is then read back.
    tools.shovelAnimator->OnEvent("PerformDig", [&](const engine::AnimationEvent&) {
        hit = true;
        hitPoint = BladeCentre();
    });
    tools.shovel->PerformDigMobile();
    // The swing gets 60 frames, one second, to reach its hit. The condition is true on entry, and
    // hit can turn true while Frame runs, which is why it is tested again inside the loop.
    for (int i = 0; i < 60 && !hit; ++i) {
        const engine::Image img = Frame(("shovel_swing_" + std::to_string(i)).c_str());
        if (hit) {
            atHit = img;
        }
    }
    ASSERT_TRUE(hit);
    EXPECT_GT(Difference(Around(atHit, hitPoint), Around(bare, hitPoint)), 0.1f)
        << "no blade drawn at the hit";

    tools.manager->UpgradeTool();
    // This image is dropped, and the checks below use the frame after it.
    Frame("drill_first");
    const engine::Image drill = Frame("drill");
    const Vec3 body = tools.drill->m_modelObject->transform().position();
    EXPECT_GT(Difference(Around(drill, body), Around(bare, body)), 0.15f) << "no drill drawn";
    // The patch where the shovel rested must look almost like the bare frame again: under 0.05,
    // where the drawn shovel gave more than 0.15.
    EXPECT_LT(Difference(Around(drill, restPoint), Around(bare, restPoint)), 0.05f)
        << "the shovel is still drawn";
}

} // namespace
