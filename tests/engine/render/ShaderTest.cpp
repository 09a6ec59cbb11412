/*
 * Builds the renderer's shader programs in real GL contexts, desktop and ES, and checks that a
 * broken shader and a context of the wrong kind are refused with a message. Each test creates its
 * own window first, because compiling needs a current GL context. One helper compiles the programs
 * for both variants, and the ES test goes on to draw a demo scene and read the frame back.
 */
#include "engine/core/Runtime.h"
#include "engine/image/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/demo/DemoScene.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/ShaderSources.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::internal::ProgramKind;

// Walks the kinds from 0 up to COUNT, so a kind added before COUNT is tested with no change here.
// A failure is only expected against, not asserted, so the remaining programs still get compiled.
void CompileEveryProgram(bool gles) {
    for (int k = 0; k < static_cast<int>(ProgramKind::COUNT); ++k) {
        const auto kind = static_cast<ProgramKind>(k);
        std::string error;
        const GLuint p =
            engine::internal::BuildProgram(engine::internal::BuildShaderSource(kind, gles),
                                           engine::internal::ProgramName(kind), error);
        EXPECT_NE(p, 0u) << engine::internal::ProgramName(kind)
                         << (gles ? " (ES 3.0): " : " (GL 3.3): ") << error;
        // GL ignores a delete of program 0, so a failed build needs no branch here.
        glDeleteProgram(p);
    }
}

TEST(Shaders, CompileAsOpenGl33Core) {
    std::string error;
    auto window = engine::Window::Create({}, error);
    ASSERT_NE(window, nullptr) << error;
    CompileEveryProgram(false);
}

// The phone and browser subset: the same shader bodies under "#version 300 es".
TEST(Shaders, CompileAsOpenGlEs30AndTheRendererDrawsThere) {
    engine::WindowSettings settings;
    settings.openGlEs = true;
    std::string error;
    auto window = engine::Window::Create(settings, error);
    ASSERT_NE(window, nullptr) << error;
    ASSERT_TRUE(window->isGles());
    CompileEveryProgram(true);

    auto renderer = engine::Renderer::Create({true}, error);
    ASSERT_NE(renderer, nullptr) << error;
    engine::Runtime runtime;
    runtime.AddSystem(*renderer);
    engine::Scene& scene = runtime.scenes().LoadScene({"es", {}});
    auto world = engine::demo::DemoWorld::Build(scene, engine::demo::DemoView::TUNNEL, error);
    ASSERT_NE(world, nullptr) << error;
    renderer->AddSource(world->ground());
    runtime.Step(1.0 / 60.0);
    // GL holds an error flag until it is read, so this catches an error raised earlier in the
    // frame too.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    engine::Image img;
    ASSERT_TRUE(renderer->ReadPixels(img));
    EXPECT_GT(renderer->stats().objectsDrawn, 5);
    // The world is declared after the renderer and so is destroyed before it; its ground leaves
    // the renderer while both still exist.
    renderer->RemoveSource(world->ground());
}

TEST(Shaders, ABrokenShaderIsRefusedWithTheDriversReason) {
    std::string error;
    auto window = engine::Window::Create({}, error);
    ASSERT_NE(window, nullptr) << error;
    engine::internal::ShaderSource broken =
        engine::internal::BuildShaderSource(ProgramKind::LIT, false);
    // Only the fragment text is spoiled, so the message has to name that stage and not the vertex
    // one.
    broken.fragment += "\nvoid main() { this is not glsl }\n";
    EXPECT_EQ(engine::internal::BuildProgram(broken, "lit", error), 0u);
    EXPECT_NE(error.find("lit fragment shader does not compile"), std::string::npos) << error;

    // A renderer set up for the wrong kind of context says so.
    EXPECT_EQ(engine::Renderer::Create({true}, error), nullptr);
    EXPECT_NE(error.find("OpenGL ES"), std::string::npos) << error;
}

} // namespace
