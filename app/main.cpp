// Orevein entry point: parses the command line, prepares the save folder and runs the game
// in a window or headless.
#include "DataDirectory.h"
#include "HeadlessRun.h"
#include "Options.h"
#include "ScreenshotMode.h"
#include "WindowGame.h"
#include "engine/ui/TextCheck.h"
#include "game/settings/LanguageSetup.h"

#include <cstdio>
#include <cstdlib>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {

// SDL would fall back to its invisible offscreen driver with no display: a window nobody
// sees. A video driver named in the environment is taken as meant.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // The game's log goes to standard error: standard output carries what a caller asked for
    // (the headless report with `--report -`, the save lines, the text check).
    spdlog::set_default_logger(spdlog::stderr_color_mt("orevein"));
    app::Options options;
    if (const auto exitCode = app::ParseOptions(argc, argv, options)) {
        return *exitCode;
    }
    // Stands in for the device language: a first launch opens the list on it and a save
    // that already has a language keeps its own.
    if (!options.language.empty()) {
        game::LanguageSetup::SetDeviceLanguageOverride(options.language);
    }
    if (options.checkText) {
        return engine::ui::RunTextCheck({.localeDirectory = app::AssetsDirectory() / "locale"},
                                        stdout);
    }
    std::string error;
    const auto dataDir =
        app::PrepareDataDirectory(options.dataDir.empty() ? app::DefaultDataDirectory()
                                                          : std::filesystem::path(options.dataDir),
                                  error);
    if (!dataDir) {
        std::fprintf(stderr, "orevein: %s\n", error.c_str());
        return 2;
    }
    if (!options.screenshotPath.empty()) {
        return app::RunScreenshot(options, app::AssetsDirectory());
    }
    if (!options.headless && options.replayPath.empty()) {
        if (HasDisplay()) {
            return app::RunWindow(options, *dataDir, app::AssetsDirectory());
        }
        std::fprintf(stderr, "orevein: no display found; running headless\n");
    }
    return app::RunHeadless(options, *dataDir, app::AssetsDirectory());
}
