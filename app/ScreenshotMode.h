#pragma once
// `orevein --screenshot FILE [--seconds S] [--view surface|tunnel]`: opens the window, plays
// the scene for S seconds of game time on a fixed 60 Hz step, writes the last frame to FILE
// as a PNG and quits. Works under xvfb-run with Mesa's software renderer.
#include "Options.h"

namespace app {

[[nodiscard]] int RunScreenshot(const Options& options);

} // namespace app
