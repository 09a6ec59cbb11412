#pragma once
// The game state's designer values (data/tuning/game_state.json).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct StateTuning {
    float saveIntervalSeconds = 30.0f; // game seconds between two periodic saves

    static constexpr const char* FILE = "tuning/game_state.json"; // under the data folder
    static constexpr float MIN_SAVE_INTERVAL = 1.0f;              // seconds; saving is not free
    static constexpr float MAX_SAVE_INTERVAL = 3600.0f;           // seconds

    // `source` names the document in messages.
    [[nodiscard]] static std::optional<StateTuning>
    Parse(std::string_view text, const std::string& source, std::string& error);
    [[nodiscard]] static std::optional<StateTuning> Load(const std::filesystem::path& dataDir,
                                                         std::string& error);
};

} // namespace game
