// The ores drawn: each in its own colour in daylight, and still showing deep underground in
// the dark, where only their own glow lights them. With OREVEIN_ORE_SHOTS set to a folder,
// the two frames are also written there as PNGs to look at.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/image/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/ores/OreLooks.h"
#include "game/ores/OreMeshes.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace ores_test {
namespace {

using engine::Vec3;
using engine::Vec4;
using game::OreType;

// Opens a real window and renderer, so the assertions look at pixels read back from a drawn frame.
// A test fills the scene with Row, draws with Frame and samples with Spot, in that order.
class OreLooksGl : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can use
        // these pointers without checking them.
        window = engine::Window::Create({}, error);
        ASSERT_NE(window, nullptr) << error;
        renderer = engine::Renderer::Create({window->isGles()}, error);
        ASSERT_NE(renderer, nullptr) << error;
        runtime = std::make_unique<engine::Runtime>();
        // The runtime works with a renderer it does not own, so the renderer has to outlive it.
        runtime->AddSystem(*renderer);
        scene = &runtime->scenes().LoadScene({"ores", {}});
    }
    // Drops the runtime while the renderer and window still exist. The scene pointer is dangling
    // from here on.
    void TearDown() override { runtime.reset(); }

    // The seven ores in a column round height `y`, two metres in front of a camera (the
    // window is a phone's portrait screen).
    engine::Camera& Row(float y) {
        engine::GameObject& eye = scene->CreateObject("Camera");
        eye.transform().SetPosition({0.0f, y, -2.2f});
        auto& cam = eye.AddComponent<engine::Camera>();
        // A plain black clear keeps any other backdrop from adding light to the samples.
        cam.clearFlags = engine::CameraClear::SOLID_COLOR;
        cam.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
            const auto type = static_cast<OreType>(t);
            engine::GameObject& o = scene->CreateObject("ore");
            o.transform().SetPosition(At(t, y));
            // Tilted so that the camera does not look straight along an axis of the mesh.
            o.transform().SetEulerAngles({20.0f, 35.0f, 0.0f});
            o.AddComponent<engine::MeshRenderer>(game::OreMeshes::Make(type, 0.4f, 0),
                                                 game::OreLooks::MakeMaterial(type, {}));
        }
        return cam;
    }
    static Vec3 At(int t, float y) {
        // Centres the column on y in steps of 0.28: type 0 sits at y + 0.84, type 3 at y and type
        // 6 at y - 0.84. Row and the samplers both use this, so they agree on where an ore is.
        return {0.0f, y + 0.84f - 0.28f * static_cast<float>(t), 0.0f};
    }

    engine::Image Frame(const char* name) {
        // One step draws the frame, and the pixels have to be read after it.
        runtime->Step(1.0 / 60.0);
        engine::Image img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        if (const char* dir = std::getenv("OREVEIN_ORE_SHOTS")) {
            // SavePng reports success with an empty string, and any other text becomes the failure
            // message.
            EXPECT_EQ(engine::SavePng(img, std::string(dir) + "/" + name + ".png"), "");
        }
        return img;
    }
    // Mean colour of a small square around a world point.
    static Vec4 Spot(const engine::Image& img, const engine::Camera& cam, const Vec3& p) {
        const Vec3 s = cam.WorldToScreenPoint(p);
        const int x = static_cast<int>(s.x);
        // Screen y counts up from the bottom but image rows count down from the top. In an image
        // 800 high, screen y 100 is row 699.
        const int y = img.height - 1 - static_cast<int>(s.y);
        return img.Mean(x - 3, y - 3, x + 3, y + 3);
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::Runtime> runtime;
    // Belongs to the runtime and is valid only while that lives.
    engine::Scene* scene = nullptr;
};

TEST_F(OreLooksGl, InDaylightEachOreShowsItsColour) {
    engine::Camera& cam = Row(1.5f);
    const engine::Image img = Frame("ores_daylight");
    // The height must match the one given to Row, or the samples would miss the ores.
    auto spot = [&](OreType t) { return Spot(img, cam, At(static_cast<int>(t), 1.5f)); };
    const Vec4 stone = spot(OreType::STONE);
    const Vec4 copper = spot(OreType::COPPER);
    const Vec4 gold = spot(OreType::GOLD);
    const Vec4 diamond = spot(OreType::DIAMOND);
    // The checks compare channels with each other rather than with exact colours, which leaves
    // room for shading differences.
    EXPECT_LT(std::abs(stone.r - stone.b), 0.08f) << "grey";
    EXPECT_GT(copper.r, copper.g + 0.1f) << "orange";
    EXPECT_GT(copper.g, copper.b);
    EXPECT_GT(gold.g, gold.b + 0.2f) << "yellow";
    EXPECT_GT(diamond.b, diamond.r + 0.2f) << "cyan";
    EXPECT_GT(diamond.g, diamond.r + 0.2f);
}

TEST_F(OreLooksGl, DeepUndergroundInTheDarkEveryOreStillShows) {
    // Has to be set before Frame draws. Black sunlight leaves the sun contributing nothing.
    renderer->environment().sunColor = Vec3(0.0f);
    engine::Camera& cam = Row(-60.0f);
    const engine::Image img = Frame("ores_dark");
    // Averages a strip across the top eighth of the frame as the reference the ores must stand out
    // from.
    const Vec4 background = img.Mean(0, 0, img.width, img.height / 8);
    for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
        const Vec4 c = Spot(img, cam, At(t, -60.0f));
        // The weights add up to 1, so white gives 1, and green counts most, as it does to the eye.
        const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        EXPECT_GT(lum, 0.12f) << "type " << t;
        // Brightness alone is not enough, since a bright background would hide the ore. This limit
        // becomes the stricter one once the background exceeds 0.04.
        EXPECT_GT(lum, 0.3f * background.r + 0.59f * background.g + 0.11f * background.b + 0.08f);
    }
}

} // namespace
} // namespace ores_test
