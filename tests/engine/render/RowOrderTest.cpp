// One texture, drawn by the 3D renderer on a quad and by the UI drawer as an image, must come
// out the same way up in the frame read back and in the screenshot file: a row flipped at
// any upload, read-back or PNG step shows its top row at the bottom.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"
#include "engine/uibackend/UiGlDrawer.h"

#include <filesystem>
#include <glm/mat3x3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// 4 x 4, bottom row first: three blue rows under one red top row.
std::shared_ptr<engine::Texture> RedTopRow() {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool top = y == 3;
            pixels.insert(pixels.end(),
                          {std::uint8_t(top ? 255 : 0), 0, std::uint8_t(top ? 0 : 255), 255});
        }
    }
    auto texture = engine::Texture::Create(4, 4, engine::TextureFormat::RGBA8, std::move(pixels));
    texture->filter = engine::TextureFilter::NEAREST;
    texture->wrap = engine::TextureWrap::CLAMP;
    return texture;
}

// A quad in front of the camera with v = 1 along its top edge, as the UI's images have it.
std::shared_ptr<engine::Mesh> UprightQuad(float x0, float x1, float y0, float y1, float z) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    mesh->normals.assign(4, Vec3(0.0f, 0.0f, -1.0f));
    mesh->uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    mesh->MarkChanged();
    return mesh;
}

// Screen rectangles (pixels from the bottom-left) each drawer filled with the texture.
struct ScreenRect {
    const char* drawer;
    Vec2 min;
    Vec2 max;
};

TEST(RowOrder, TheRendererAndTheUiShowATexturesTopRowAtTheTop) {
    std::string error;
    auto window = engine::Window::Create({}, error);
    ASSERT_NE(window, nullptr) << error;
    auto renderer = engine::Renderer::Create({window->isGles()}, error);
    ASSERT_NE(renderer, nullptr) << error;
    engine::ui::UiGlDrawerResult ui = engine::ui::UiGlDrawer::Create(window->isGles());
    ASSERT_NE(ui.drawer, nullptr) << ui.error;
    engine::Runtime runtime;
    runtime.AddSystem(*renderer);
    engine::Scene& scene = runtime.scenes().LoadScene({"rows", {}});

    const std::shared_ptr<engine::Texture> texture = RedTopRow();
    engine::GameObject& cam = scene.CreateObject("Camera");
    cam.tag = "MainCamera";
    engine::Camera& camera = cam.AddComponent<engine::Camera>();
    auto material = std::make_shared<engine::Material>();
    material->shader = engine::ShaderKind::UNLIT;
    material->texture = texture;
    material->doubleSided = true;
    const float z = 2.0f;
    scene.CreateObject("Quad").AddComponent<engine::MeshRenderer>(
        UprightQuad(-1.0f, -0.2f, -0.6f, 0.6f, z), material);

    // The UI image over the right part of the screen.
    const float w = camera.pixelWidth();
    const float h = camera.pixelHeight();
    const ScreenRect uiRect{"UI drawer", {w * 0.6f, h * 0.3f}, {w * 0.9f, h * 0.7f}};
    engine::ui::DrawList list;
    engine::ui::ShapeQuad quad;
    quad.center = (uiRect.min + uiRect.max) * 0.5f;
    quad.halfSize = (uiRect.max - uiRect.min) * 0.5f;
    quad.quadMin = uiRect.min;
    quad.quadMax = uiRect.max;
    quad.texture = texture.get();
    list.AddShape(glm::mat3(1.0f), quad);
    renderer->AddOverlayPass(
        0, [&](const engine::OverlayContext& c) { ui.drawer->Draw(list, c.width, c.height); });

    const Vec3 a = camera.WorldToScreenPoint(Vec3(-1.0f, -0.6f, z));
    const Vec3 b = camera.WorldToScreenPoint(Vec3(-0.2f, 0.6f, z));
    const ScreenRect meshRect{"renderer", {a.x, a.y}, {b.x, b.y}};
    ASSERT_GT(meshRect.max.x - meshRect.min.x, 20.0f);
    ASSERT_GT(meshRect.max.y - meshRect.min.y, 20.0f);
    ASSERT_LT(meshRect.max.x, uiRect.min.x) << "the two pictures must not overlap";

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("orevein-rows-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::string shotError = "not called";
    renderer->RequestScreenshot(path, [&](const std::string& e) { shotError = e; });
    runtime.Step(1.0 / 60.0);
    engine::Image frame;
    ASSERT_TRUE(renderer->ReadPixels(frame));
    ASSERT_EQ(shotError, "");
    engine::Image file;
    ASSERT_EQ(engine::LoadPng(path, file), "");
    std::filesystem::remove(path);

    struct Source {
        const char* name;
        const engine::Image* image;
    };
    for (const Source& source : {Source{"frame read back", &frame}, Source{"screenshot", &file}}) {
        const engine::Image& img = *source.image;
        for (const ScreenRect& r : {meshRect, uiRect}) {
            // Mean colours near the top edge (inside the red row) and over the lower half,
            // at rows counted from the top of the picture.
            const int x0 = static_cast<int>(r.min.x) + 4;
            const int x1 = static_cast<int>(r.max.x) - 4;
            const int top = img.height - static_cast<int>(r.max.y);
            const int bottom = img.height - static_cast<int>(r.min.y);
            const int span = bottom - top;
            const Vec4 upper = img.Mean(x0, top + span / 32 + 1, x1, top + span / 8);
            const Vec4 lower = img.Mean(x0, top + span / 2, x1, bottom - 2);
            EXPECT_GT(upper.r, 0.8f) << r.drawer << ", " << source.name << ": top edge";
            EXPECT_LT(upper.b, 0.2f) << r.drawer << ", " << source.name << ": top edge";
            EXPECT_GT(lower.b, 0.8f) << r.drawer << ", " << source.name << ": lower half";
            EXPECT_LT(lower.r, 0.2f) << r.drawer << ", " << source.name << ": lower half";
        }
    }
    runtime.RemoveSystem(*renderer);
}

} // namespace
