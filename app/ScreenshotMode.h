#pragma once
// `orevein --screenshot FILE [--seconds S] [--view surface|tunnel|lamp]`: opens the window, plays
// the scene for S seconds of game time on a fixed 60 Hz step, writes the last frame to FILE
// as a PNG and quits. Works under xvfb-run with Mesa's software renderer. The save is kept
// in memory unless --data-dir names a folder.
#include "Options.h"

#include <filesystem>

namespace app {

[[nodiscard]] int RunScreenshot(const Options& options, const std::filesystem::path& assetsDir);

} // namespace app
