#include "ScreenshotMode.h"

#include "engine/core/Runtime.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/demo/DemoScene.h"

#include <cstdio>
#include <memory>
#include <string>

namespace app {

int RunScreenshot(const Options& options) {
    engine::demo::DemoView view = engine::demo::DemoView::SURFACE;
    if (options.view == "tunnel") {
        view = engine::demo::DemoView::TUNNEL;
    } else if (!options.view.empty() && options.view != "surface") {
        std::fprintf(stderr, "orevein: unknown --view '%s' (surface or tunnel)\n",
                     options.view.c_str());
        return 2;
    }
    std::string error;
    engine::WindowSettings windowSettings;
    windowSettings.title = "Orevein";
    auto window = engine::Window::Create(windowSettings, error);
    if (!window) {
        std::fprintf(stderr, "orevein: %s\n", error.c_str());
        return 1;
    }
    engine::RendererSettings rendererSettings;
    rendererSettings.gles = window->isGles();
    rendererSettings.anisotropyInSoftware = true; // one frame is drawn: it may as well be sharp
    auto renderer = engine::Renderer::Create(rendererSettings, error);
    if (!renderer) {
        std::fprintf(stderr, "orevein: %s\n", error.c_str());
        return 1;
    }
    engine::Runtime runtime;
    engine::InputSystem input;
    runtime.AddSystem(input);
    engine::Scene& scene = runtime.scenes().LoadScene({"Demo", {}});
    auto world = engine::demo::DemoWorld::Build(scene, view, error);
    if (!world) {
        std::fprintf(stderr, "orevein: %s\n", error.c_str());
        return 1;
    }
    renderer->AddSource(world->ground());

    engine::FrameLoop loop(runtime, window.get(), &input);
    constexpr double STEP = 1.0 / 60.0;
    const double seconds = options.seconds.value_or(1.0);
    if (seconds > STEP) {
        loop.Run({STEP, seconds - STEP, 0});
    }
    // Only the last frame is drawn: the play before it needs no pictures (particles and
    // animations run without the renderer), and the software renderer is slow.
    runtime.AddSystem(*renderer);
    std::string shotError = "no frame was drawn";
    renderer->RequestScreenshot(options.screenshotPath,
                                [&shotError](const std::string& e) { shotError = e; });
    loop.Run({STEP, 0.0, 1});
    renderer->RemoveSource(world->ground());
    if (!shotError.empty()) {
        std::fprintf(stderr, "orevein: screenshot failed: %s\n", shotError.c_str());
        return 1;
    }
    std::printf("orevein: wrote %s after %.2f s of play\n", options.screenshotPath.c_str(),
                loop.secondsRun());
    return 0;
}

} // namespace app
