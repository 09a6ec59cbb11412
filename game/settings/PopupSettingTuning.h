#pragma once
// The settings popup's designer values, read from data/tuning/settings.json:
//   {"privacyUrl": "https://...", "sensitivityMin": 0.1, "sensitivityMax": 1.0}
// Every field is required and unknown fields are refused; keys starting with "_" are notes.
#include "game/model/IGraphicsQuality.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct PopupSettingTuning {
    std::string privacyUrl{};    // the maker's privacy policy page, http or https
    float sensitivityMin = 0.1f; // the slider's lowest value
    float sensitivityMax = 1.0f; // the slider's highest value; the stored default 0.5 lies between
    // The graphics setting's levels, low to high, and how the first start picks one: the mean
    // real frame time over `measureSeconds` after the first frames decides.
    std::array<GraphicsLevel, 3> graphicsLevels{{{0, 8, 0.6f}, {2, 16, 0.8f}, {3, 32, 1.0f}}};
    float measureSeconds = 3.0f; // real seconds of frames measured
    float highBelowMs = 25.0f;   // a mean frame time under this gets the high level
    float mediumBelowMs = 45.0f; // under this the medium level, else the low one
};

struct [[nodiscard]] PopupSettingTuningResult {
    std::optional<PopupSettingTuning> tuning;
    std::string error; // names the file and the field when `tuning` is empty
};

[[nodiscard]] PopupSettingTuningResult ParsePopupSettingTuning(std::string_view text,
                                                               std::string_view source);
[[nodiscard]] PopupSettingTuningResult LoadPopupSettingTuning(const std::filesystem::path& path);

} // namespace game
