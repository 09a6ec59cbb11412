#pragma once
// Runs the game with no window on a fixed 60 Hz step and writes the JSON report.
#include "Options.h"

#include <filesystem>

namespace app {

[[nodiscard]] int RunHeadless(const Options& options, const std::filesystem::path& dataDir,
                              const std::filesystem::path& assetsDir);

} // namespace app
