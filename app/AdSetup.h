#pragma once
// The run's advertising as the options ask: the simulated ad networks with their designer
// data (data/ads/network.json), or none (ads off: nothing ever loads).
#include "Options.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game {
class AdServices;
class GameSession;
struct StartupSceneSettings;
} // namespace game

namespace app {

struct AdSetup {
    std::unique_ptr<game::AdServices> services; // null with ads off
    bool failed = false;                        // the designer data is broken: exit 3
    std::string error;
};

// `simByDefault`: what an empty --ads means (the window plays with ads, headless runs not).
[[nodiscard]] AdSetup MakeAdSetup(const Options& options, bool simByDefault,
                                  const std::filesystem::path& assetsDir,
                                  game::GameSession& session);

} // namespace app
