#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/image/Image.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/TerrainVein.h"
#include "engine/render/demo/DemoScene.h"
#include "engine/terrain/Terrain.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Image;
using engine::Vec3;
using engine::Vec4;

float Luminance(const Vec4& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// A window, a renderer driven by a runtime, and the terrain source: what the game runs.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = engine::Window::Create({}, error);
        ASSERT_NE(window, nullptr) << error;
        renderer = engine::Renderer::Create({window->isGles()}, error);
        ASSERT_NE(renderer, nullptr) << error;
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(*renderer);
        scene = &runtime->scenes().LoadScene({"render", {}});
    }
    void TearDown() override {
        if (renderer && world) {
            renderer->RemoveSource(world->ground());
        }
        runtime.reset();
        world.reset();
    }
    engine::demo::DemoWorld& Demo(engine::demo::DemoView view) {
        std::string error;
        world = engine::demo::DemoWorld::Build(*scene, view, error);
        EXPECT_NE(world, nullptr) << error;
        renderer->AddSource(world->ground());
        return *world;
    }
    Image Frame() {
        runtime->Step(1.0 / 60.0);
        Image img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return img;
    }
    // Mean colour of a square of `half` pixels round a world point.
    Vec4 Around(const Image& img, const engine::Camera& cam, const Vec3& point, int half) {
        const Vec3 s = cam.WorldToScreenPoint(point);
        EXPECT_GT(s.z, 0.0f);
        EXPECT_GT(s.x, half);
        EXPECT_LT(s.x, img.width - half);
        EXPECT_GT(s.y, half);
        EXPECT_LT(s.y, img.height - half);
        const int x = static_cast<int>(s.x);
        const int y =
            img.height - 1 - static_cast<int>(s.y); // screen origin bottom-left, image top-left
        return img.Mean(x - half, y - half, x + half, y + half);
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::demo::DemoWorld> world;
    engine::Scene* scene = nullptr;
};

TEST_F(RenderFixture, TheSurfaceShowsSkyAboveAndGroundBelow) {
    ASSERT_GT(Demo(engine::demo::DemoView::SURFACE).ground().chunkCount(), 0u);
    const Image img = Frame();
    ASSERT_EQ(img.width, engine::Screen::width());
    const Vec4 sky = img.Mean(0, 0, img.width, img.height / 5);
    const Vec4 ground = img.Mean(0, img.height * 4 / 5, img.width, img.height);
    RecordProperty("sky_rgb", std::to_string(sky.r) + " " + std::to_string(sky.g) + " " +
                                  std::to_string(sky.b));
    RecordProperty("ground_rgb", std::to_string(ground.r) + " " + std::to_string(ground.g) + " " +
                                     std::to_string(ground.b));
    // Sky: bright and blue. Ground: green grass, darker, not blue.
    EXPECT_GT(sky.b, sky.r + 0.08f) << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_GT(Luminance(sky), 0.55f);
    EXPECT_GT(ground.g, ground.b + 0.15f) << ground.r << " " << ground.g << " " << ground.b;
    EXPECT_GT(ground.g, ground.r);
    EXPECT_LT(Luminance(ground), Luminance(sky));
    // Straight up is sky, straight down ground, whatever the frame's layout.
    engine::Camera& cam = *engine::Camera::main();
    const Vec3 eye = cam.transform().position();
    EXPECT_GT(Around(img, cam, eye + cam.transform().forward() * 20.0f + Vec3(0, 8, 0), 4).b, 0.6f);
    EXPECT_GT(renderer->stats().objectsDrawn, 10);
    EXPECT_GT(renderer->stats().objectsCulled, 0); // the tunnel's lamp and crystals are out of view
}

TEST_F(RenderFixture, UndergroundIsDarkAndALampLightsTheGroundNearIt) {
    const engine::demo::DemoWorld& demo = Demo(engine::demo::DemoView::TUNNEL);
    engine::Camera& cam = *demo.camera;
    const Image lit = Frame();
    ASSERT_EQ(renderer->stats().pointLights, 2); // the tunnel lamp and one in the chamber beyond
    demo.lamp->SetEnabled(false);
    const Image otherLampOnly = Frame();
    EXPECT_EQ(renderer->stats().pointLights, 1);
    for (engine::PointLight* l : std::vector<engine::PointLight*>(engine::PointLight::all())) {
        l->SetEnabled(false);
    }
    const Image dark = Frame();
    EXPECT_EQ(renderer->stats().pointLights, 0);

    const float nearLit = Luminance(Around(lit, cam, demo.lampFloor, 12));
    const float nearUnlit = Luminance(Around(otherLampOnly, cam, demo.lampFloor, 12));
    RecordProperty("floor_luminance_lamp_on", std::to_string(nearLit));
    RecordProperty("floor_luminance_lamp_off", std::to_string(nearUnlit));
    RecordProperty("frame_luminance_no_lamps",
                   std::to_string(Luminance(dark.Mean(0, 0, dark.width, dark.height))));
    EXPECT_GT(nearLit, 0.25f);
    EXPECT_GT(nearLit, nearUnlit * 3.0f) << nearLit << " vs " << nearUnlit;
    // Without lamps the tunnel is dark all over; the lamp's light on the floor is warm.
    EXPECT_LT(Luminance(dark.Mean(0, 0, dark.width, dark.height)), 0.08f);
    const Vec4 warm = Around(lit, cam, demo.lampFloor, 12);
    EXPECT_GT(warm.r, warm.b * 1.3f);
}

// An ore's vein streaks the ground around it with the ore's colour, and nothing beyond its
// reach; gone with the vein.
TEST_F(RenderFixture, AnOreVeinStreaksTheGroundNearItAndNothingFarther) {
    const engine::demo::DemoWorld& demo = Demo(engine::demo::DemoView::TUNNEL);
    engine::Camera& cam = *demo.camera;
    const Image plain = Frame();
    // A blue ore just under the lit floor by the lamp.
    const Vec3 ore = demo.lampFloor - Vec3(0.0f, 0.3f, 0.0f);
    const float radius = 1.2f;
    engine::GameObject& o = scene->CreateObject("Ore");
    o.transform().SetPosition(ore);
    auto& vein = o.AddComponent<engine::TerrainVein>(engine::Color(0.1f, 0.3f, 1.0f, 1.0f), radius);
    const Image veined = Frame();
    vein.SetEnabled(false);
    const Image again = Frame();

    // The screen box of the vein's reach.
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner = ore + radius * Vec3((k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f,
                                                (k & 4) ? 1.0f : -1.0f);
        const Vec3 s = cam.WorldToScreenPoint(corner);
        ASSERT_GT(s.z, 0.0f);
        low = glm::min(low, glm::vec2(s));
        high = glm::max(high, glm::vec2(s));
    }
    if (const char* dir = std::getenv("OREVEIN_TOOL_SHOTS")) {
        EXPECT_EQ(engine::SavePng(veined, std::string(dir) + "/vein.png"), "");
    }
    // Pixels the vein turned bluer: inside its box, none outside, none once it is gone. (The
    // demo's lamps and glints flicker a few pixels from frame to frame: only a clear shift
    // towards the vein's blue counts.)
    auto bluer = [](const Vec4& from, const Vec4& to) {
        return (to.b - to.r) > (from.b - from.r) + 0.08f;
    };
    int inside = 0;
    int outside = 0;
    int left = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            const Vec4 p = plain.At(x, y);
            left += bluer(p, again.At(x, y)) ? 1 : 0;
            if (!bluer(p, veined.At(x, y))) {
                continue;
            }
            const float sx = static_cast<float>(x);
            const float sy = static_cast<float>(plain.height - 1 - y);
            const bool out = sx < low.x - 2 || sx > high.x + 2 || sy < low.y - 2 || sy > high.y + 2;
            (out ? outside : inside) += 1;
        }
    }
    RecordProperty("vein_bluer_pixels", std::to_string(inside));
    EXPECT_GT(inside, 300) << "no vein colour in the ground";
    EXPECT_EQ(outside, 0) << "the vein shows beyond its reach";
    EXPECT_EQ(left, 0) << "the vein stayed after it went";
}

TEST_F(RenderFixture, APlacedLampStandsOnTheGroundItWasAimedAtAndLightsTheTunnel) {
    const engine::demo::DemoWorld& demo = Demo(engine::demo::DemoView::PLACED_LAMP);
    ASSERT_NE(demo.lampObject, nullptr);
    const engine::Transform& lamp = demo.lampObject->transform();
    const Vec3 foot = lamp.position();
    // On the surface (the field crosses zero there), upright along the surface's normal.
    const engine::terrain::Terrain& land = world->terrain();
    EXPECT_LT(std::abs(land.FieldValue(foot)), 0.1f);
    const float e = 0.05f;
    const Vec3 gradient(
        land.FieldValue(foot + Vec3(e, 0, 0)) - land.FieldValue(foot - Vec3(e, 0, 0)),
        land.FieldValue(foot + Vec3(0, e, 0)) - land.FieldValue(foot - Vec3(0, e, 0)),
        land.FieldValue(foot + Vec3(0, 0, e)) - land.FieldValue(foot - Vec3(0, 0, e)));
    EXPECT_GT(glm::dot(lamp.up(), glm::normalize(gradient)), 0.95f)
        << "the lamp leans off its surface";
    EXPECT_GT(land.FieldValue(demo.lamp->transform().position()), 0.1f)
        << "the bulb is inside the ground";

    engine::Camera& cam = *demo.camera;
    const Image lit = Frame();
    ASSERT_EQ(renderer->stats().pointLights, 1) << "only the placed lamp lights this tunnel";
    demo.lamp->SetEnabled(false);
    const Image dark = Frame();
    const float nearLit = Luminance(Around(lit, cam, demo.lampFloor, 12));
    const float nearDark = Luminance(Around(dark, cam, demo.lampFloor, 12));
    RecordProperty("floor_luminance_placed_lamp_on", std::to_string(nearLit));
    RecordProperty("floor_luminance_placed_lamp_off", std::to_string(nearDark));
    EXPECT_GT(nearLit, 0.2f);
    EXPECT_GT(nearLit, nearDark * 3.0f) << nearLit << " vs " << nearDark;
}

TEST_F(RenderFixture, ObjectsOutOfViewAreCulledAndTheNearestLightsKept) {
    engine::GameObject& camObject = scene->CreateObject("Camera");
    engine::Camera& cam = camObject.AddComponent<engine::Camera>();
    cam.clearFlags = engine::CameraClear::SOLID_COLOR;
    const auto box = engine::ProceduralMesh::Box(Vec3(0.4f));
    const auto material = std::make_shared<engine::Material>();
    for (int i = 0; i < 10; ++i) {
        const float x =
            (static_cast<float>(i) - 4.5f) * 0.45f; // all inside the portrait view at 8 m
        scene->CreateObject("Front")
            .AddComponent<engine::MeshRenderer>(box, material)
            .transform()
            .SetPosition({x, 0, 8});
        scene->CreateObject("Behind")
            .AddComponent<engine::MeshRenderer>(box, material)
            .transform()
            .SetPosition({x, 0, -8});
    }
    for (int i = 0; i < 40; ++i) {
        engine::GameObject& lamp = scene->CreateObject("Lamp");
        lamp.transform().SetPosition(
            {static_cast<float>(i % 8) - 4.0f, 1.0f, 4.0f + static_cast<float>(i / 8)});
        lamp.AddComponent<engine::PointLight>();
    }
    (void)Frame();
    EXPECT_EQ(renderer->stats().objectsDrawn, 10);
    EXPECT_EQ(renderer->stats().objectsCulled, 10);
    EXPECT_EQ(renderer->stats().pointLights, engine::Renderer::MAX_POINT_LIGHTS);
    camObject.transform().SetEulerAngles({0, 180, 0});
    (void)Frame();
    EXPECT_EQ(renderer->stats().objectsDrawn, 10); // now the other ten
}

// Copies of one mesh with one material are drawn by one instanced call, each copy where its
// own transform puts it; another material or another mesh is another call.
TEST_F(RenderFixture, CopiesOfAMeshAreDrawnInOneCallEachWhereItStands) {
    renderer->environment().sunShadows = false;
    engine::GameObject& camObject = scene->CreateObject("Camera");
    engine::Camera& cam = camObject.AddComponent<engine::Camera>();
    cam.clearFlags = engine::CameraClear::SOLID_COLOR;
    cam.backgroundColor = engine::Color(0, 0, 0, 1);
    const auto box = engine::ProceduralMesh::Box(Vec3(0.3f));
    const auto otherBox = engine::ProceduralMesh::Box(Vec3(0.3f));
    auto unlit = [](engine::Color c) {
        auto m = std::make_shared<engine::Material>();
        m->shader = engine::ShaderKind::UNLIT;
        m->color = c;
        return m;
    };
    const auto red = unlit({1, 0, 0, 1});
    const auto green = unlit({0, 1, 0, 1});
    struct Copy {
        std::shared_ptr<engine::Mesh> mesh;
        std::shared_ptr<engine::Material> material;
        Vec3 at;
    };
    std::vector<Copy> copies;
    for (int i = 0; i < 5; ++i) {
        const float x = (static_cast<float>(i) - 2.0f) * 0.8f;
        copies.push_back({box, red, {x, 0.6f, 8.0f}});
        copies.push_back({box, green, {x, -0.6f, 8.0f}});
    }
    copies.push_back({otherBox, red, {0.0f, -1.8f, 8.0f}});
    for (const Copy& c : copies) {
        scene->CreateObject("Copy")
            .AddComponent<engine::MeshRenderer>(c.mesh, c.material)
            .transform()
            .SetPosition(c.at);
    }
    const Image img = Frame();
    EXPECT_EQ(renderer->stats().objectsDrawn, 11);
    EXPECT_EQ(renderer->stats().drawCalls, 3); // red boxes, green boxes, the other red box
    EXPECT_EQ(renderer->stats().triangles, 11 * 12);
    for (const Copy& c : copies) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        const Vec4 seen = Around(img, cam, c.at, 3);
        const bool isRed = c.material == red;
        EXPECT_GT(isRed ? seen.r : seen.g, 0.5f);
        EXPECT_LT(isRed ? seen.g : seen.r, 0.1f);
        // Half-way to the next copy: nothing.
        EXPECT_LT(Luminance(Around(img, cam, c.at + Vec3(0.4f, 0.0f, 0.0f), 1)), 0.05f);
    }
}

// A renderer with a draw distance is drawn only while the camera is that close, and neither
// is it seen nor does it cost a call beyond; one without draws at any distance.
TEST_F(RenderFixture, ARendererBeyondItsDrawDistanceIsNotDrawn) {
    renderer->environment().sunShadows = false;
    engine::GameObject& camObject = scene->CreateObject("Camera");
    engine::Camera& cam = camObject.AddComponent<engine::Camera>();
    cam.clearFlags = engine::CameraClear::SOLID_COLOR;
    cam.backgroundColor = engine::Color(0, 0, 0, 1);
    auto red = std::make_shared<engine::Material>();
    red->shader = engine::ShaderKind::UNLIT;
    red->color = {1, 0, 0, 1};
    const Vec3 near{-0.6f, 0.0f, 8.0f};
    const Vec3 far{0.6f, 0.0f, 8.0f};
    engine::GameObject& limited = scene->CreateObject("UpClose");
    limited.AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Box(Vec3(0.3f)), red)
        .drawDistance = 10.0f;
    limited.transform().SetPosition(near);
    scene->CreateObject("Always")
        .AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Sphere(0.2f, 12, 8), red)
        .transform()
        .SetPosition(far);
    struct Case {
        float cameraZ;
        bool limitedSeen;
    };
    for (const Case c : {Case{0.0f, true}, Case{-1.9f, true}, Case{-2.5f, false}}) {
        SCOPED_TRACE(testing::Message() << "camera at z " << c.cameraZ);
        camObject.transform().SetPosition({0.0f, 0.0f, c.cameraZ});
        const Image img = Frame();
        EXPECT_EQ(renderer->stats().objectsDrawn, c.limitedSeen ? 2 : 1);
        EXPECT_EQ(Around(img, cam, near, 2).r > 0.5f, c.limitedSeen);
        EXPECT_GT(Around(img, cam, far, 2).r, 0.5f) << "the unlimited one went missing";
    }
}

// Only casters whose shadow can fall on something the sun lights within the shadowed
// distance go into the shadow map: not those deep underground, nor those far off beside the
// view. The shadow of those that do still falls where the sun puts it.
TEST_F(RenderFixture, OnlyCastersWhoseShadowCanReachTheLitViewGoIntoTheShadowMap) {
    engine::RenderEnvironment& env = renderer->environment();
    engine::GameObject& camObject = scene->CreateObject("Camera");
    engine::Camera& cam = camObject.AddComponent<engine::Camera>();
    cam.clearFlags = engine::CameraClear::SOLID_COLOR;
    camObject.transform().SetPosition({0.0f, 4.0f, 0.0f});
    camObject.transform().SetEulerAngles({30.0f, 0.0f, 0.0f});
    const auto lit = std::make_shared<engine::Material>();
    scene->CreateObject("Ground")
        .AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Plane({30.0f, 30.0f}), lit)
        .transform()
        .SetPosition({0.0f, 0.0f, 10.0f});
    const Vec3 boxAt{0.0f, 1.0f, 7.0f};
    scene->CreateObject("Box")
        .AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Box(Vec3(1.0f)), lit)
        .transform()
        .SetPosition(boxAt);
    (void)Frame();
    ASSERT_EQ(renderer->stats().shadowCasters, 2);

    // Casters that change no pixel, one at a time.
    struct Case {
        const char* what;
        Vec3 at;
    };
    const Case cases[] = {
        {"deep under the view", {0.0f, -(env.sunFadeEnd + 6.0f), 12.0f}},
        {"under the view, in the sun's path to the sunless depth",
         {-14.0f, -(env.sunFadeEnd + 2.0f), 12.0f}},
        {"on the ground far beside the view", {150.0f, 0.5f, 10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& extra = scene->CreateObject("Extra");
        extra.AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Box(Vec3(1.0f)), lit);
        extra.transform().SetPosition(c.at);
        (void)Frame();
        EXPECT_EQ(renderer->stats().shadowCasters, 2);
        engine::Destroy(extra);
        (void)Frame();
    }

    // The box's shadow on the ground, along the sun's direction from it, beside lit ground.
    const Image img = Frame();
    const Vec3 dir = glm::normalize(env.sunDirection);
    const Vec3 shadowAt = boxAt + dir * ((boxAt.y - 0.0f) / -dir.y);
    const float shaded = Luminance(Around(img, cam, shadowAt, 3));
    const float sunny = Luminance(Around(img, cam, shadowAt + Vec3(-3.0f, 0.0f, 0.0f), 3));
    EXPECT_LT(shaded, sunny * 0.9f) << shaded << " vs " << sunny; // ambient light stays
}

TEST_F(RenderFixture, OverlaysDrawAfterTheSceneInOrderAndGoIntoScreenshots) {
    Demo(engine::demo::DemoView::SURFACE);
    std::vector<int> calls;
    auto square = [&calls](int id, float r, float g, float b) {
        return [&calls, id, r, g, b](const engine::OverlayContext& ctx) {
            calls.push_back(id);
            EXPECT_EQ(ctx.width, engine::Screen::width());
            EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
            EXPECT_TRUE(glIsEnabled(GL_BLEND));
            EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
            // A pass may change state; the next one still gets the contract.
            glEnable(GL_SCISSOR_TEST);
            glScissor(10, 10, 40, 40);
            glClearColor(r, g, b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
        };
    };
    renderer->AddOverlayPass(5, square(5, 0.0f, 0.0f, 1.0f));
    const engine::OverlayToken red = renderer->AddOverlayPass(1, square(1, 1.0f, 0.0f, 0.0f));
    renderer->AddOverlayPass(5, square(6, 0.0f, 1.0f, 0.0f)); // same order: after the first 5

    const testsupport::TempDir folder{"shot"};
    const std::string path = (folder / "shot.png").string();
    std::string shotError = "not called";
    renderer->RequestScreenshot(path, [&](const std::string& e) { shotError = e; });
    const Image frame = Frame();
    EXPECT_EQ(calls, (std::vector<int>{1, 5, 6}));
    EXPECT_EQ(shotError, "");
    Image shot;
    ASSERT_EQ(engine::LoadPng(path, shot), "");
    EXPECT_EQ(shot.width, frame.width);
    EXPECT_EQ(shot.height, frame.height);
    // The last pass's green square, bottom-left, on top of the 3D picture.
    EXPECT_EQ(shot.At(20, shot.height - 20), Vec4(0, 1, 0, 1));
    EXPECT_EQ(shot.pixels, frame.pixels);

    renderer->RemoveOverlayPass(red);
    calls.clear();
    renderer->RequestScreenshot("/nonexistent-dir/shot.png",
                                [&](const std::string& e) { shotError = e; });
    (void)Frame();
    EXPECT_EQ(calls, (std::vector<int>{5, 6}));
    EXPECT_NE(shotError.find("/nonexistent-dir/shot.png"), std::string::npos);
}

} // namespace

// A weaker quality gives up what it says while the frame still fills the window: no shadow
// map drawn, fewer lamps, the world drawn at a share of the pixels and stretched over the
// window; back at full quality everything returns.
TEST_F(RenderFixture, AWeakerQualityDropsShadowsLampsAndPixelsButStillFillsTheWindow) {
    engine::demo::DemoWorld& demo = Demo(engine::demo::DemoView::SURFACE);
    for (int i = 0; i < 12; ++i) {
        engine::GameObject& lamp = scene->CreateObject("Lamp");
        lamp.transform().SetPosition(demo.camera->transform().position() +
                                     demo.camera->transform().forward() *
                                         (4.0f + static_cast<float>(i)));
        lamp.AddComponent<engine::PointLight>();
    }
    const Image full = Frame();
    EXPECT_GT(renderer->stats().shadowDrawCalls, 0);
    const int lamps = renderer->stats().pointLights; // these and the demo's own in view
    EXPECT_GE(lamps, 12);
    EXPECT_EQ(renderer->sceneWidth(), full.width);

    renderer->SetQuality({engine::ShadowQuality::OFF, 4, 0.5f});
    const Image low = Frame();
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 0);
    EXPECT_EQ(renderer->stats().pointLights, 4);
    EXPECT_EQ(renderer->sceneWidth(), (full.width + 1) / 2);
    ASSERT_EQ(low.width, full.width);
    ASSERT_EQ(low.height, full.height);
    // Still the same picture, coarser: sky on top, grass below, all of the window drawn.
    const Vec4 sky = low.Mean(0, 0, low.width, low.height / 5);
    const Vec4 ground = low.Mean(0, low.height * 4 / 5, low.width, low.height);
    EXPECT_GT(sky.b, sky.r + 0.08f);
    EXPECT_GT(ground.g, ground.b + 0.15f);
    const Vec4 wholeFull = full.Mean(0, 0, full.width, full.height);
    const Vec4 wholeLow = low.Mean(0, 0, low.width, low.height);
    EXPECT_NEAR(Luminance(wholeLow), Luminance(wholeFull), 0.08f);

    renderer->SetQuality({});
    const Image back = Frame();
    EXPECT_GT(renderer->stats().shadowDrawCalls, 0);
    EXPECT_EQ(renderer->stats().pointLights, lamps);
    EXPECT_EQ(renderer->sceneWidth(), back.width);
}
