#pragma once
// The designer's HUD layout values, read from data/tuning/hud.json:
//   {"margin": 24, "digSize": 250, "jumpSize": 164, "toggleSize": 140, "itemSize": 118,
//    "topButtonSize": 88, "secondDigButton": true, "noticeWidth": 470, "noticeHeight": 64}
// Sizes are canvas units of the 720 x 1280 reference. Every field is required and unknown
// fields are refused; keys starting with "_" are notes.
#include "game/ui/HudBuilder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct [[nodiscard]] HudTuningResult {
    std::optional<HudSettings> settings;
    std::string error; // names the file and the field when `settings` is empty
};

[[nodiscard]] HudTuningResult ParseHudTuning(std::string_view text, std::string_view source);
[[nodiscard]] HudTuningResult LoadHudTuning(const std::filesystem::path& path);

} // namespace game
