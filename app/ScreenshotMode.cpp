/*
 * Plays the game for a set time without drawing, then draws a single frame and saves it as a
 * picture. RunScreenshot turns the options into window settings, runs the loop with the view
 * detached, attaches it again and requests the shot before the last step. Exit codes are 0 for a
 * written picture, 1 for a failed start or shot and 2 for an unknown view.
 */
#include "ScreenshotMode.h"

#include "WindowGame.h"
#include "engine/core/Runtime.h"

#include <cstdio>
#include <string>

namespace app {

int RunScreenshot(const Options& options, const std::filesystem::path& assetsDir) {
    WindowGameSettings settings;
    if (options.view == "surface") {
        settings.demoView = engine::demo::DemoView::SURFACE;
    } else if (options.view == "tunnel") {
        settings.demoView = engine::demo::DemoView::TUNNEL;
    } else if (options.view == "lamp") {
        settings.demoView = engine::demo::DemoView::PLACED_LAMP;
    } else if (!options.view.empty()) {
        // ParseOptions accepts any text for --view, so the name is checked here, before a window
        // is created.
        std::fprintf(stderr, "orevein: unknown --view '%s' (surface, tunnel or lamp)\n",
                     options.view.c_str());
        return 2;
    }
    settings.dataDir = options.dataDir;
    settings.developerTools = DeveloperTools(options);
    settings.assetsDir = assetsDir;
    settings.silent = true;
    settings.renderer.anisotropyInSoftware = true; // one frame is drawn: it may as well be sharp
    std::string error;
    auto game = WindowGame::Create(settings, error);
    if (!game) {
        std::fprintf(stderr, "orevein: %s\n", error.c_str());
        return 1;
    }
    constexpr double STEP = 1.0 / 60.0;
    const double seconds = options.seconds.value_or(1.0);
    // Only the last frame is drawn: the play before it needs no pictures (particles and
    // animations run without the renderer), and the software renderer is slow.
    game->view().Detach();
    // One step is held back for the drawn frame: the default 1 s runs 59/60 s here and 1/60 s
    // below. At one step or less, only the drawn frame is played.
    if (seconds > STEP) {
        game->Run({.fixedFrameSeconds = STEP, .runSeconds = seconds - STEP});
    }
    game->view().Attach(game->session().runtime());
    // Starts as an error so that a callback that never comes counts as failure; an empty string
    // from it means success. The callback holds a reference, so this must live through the Run
    // below.
    std::string shotError = "no frame was drawn";
    game->view().renderer().RequestScreenshot(
        options.screenshotPath, [&shotError](const std::string& e) { shotError = e; });
    game->Run({.fixedFrameSeconds = STEP, .runFrames = 1});
    if (!shotError.empty()) {
        std::fprintf(stderr, "orevein: screenshot failed: %s\n", shotError.c_str());
        return 1;
    }
    std::printf("orevein: wrote %s after %.2f s of play\n", options.screenshotPath.c_str(),
                game->loop().secondsRun());
    return 0;
}

} // namespace app
