#pragma once
// The settings popup's designer values, read from data/tuning/settings.json:
//   {"privacyUrl": "https://...", "sensitivityMin": 0.1, "sensitivityMax": 1.0}
// Every field is required and unknown fields are refused; keys starting with "_" are notes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct PopupSettingTuning {
    std::string privacyUrl{};    // the maker's privacy policy page, http or https
    float sensitivityMin = 0.1f; // the slider's lowest value
    float sensitivityMax = 1.0f; // the slider's highest value; the stored default 0.5 lies between
};

struct [[nodiscard]] PopupSettingTuningResult {
    std::optional<PopupSettingTuning> tuning;
    std::string error; // names the file and the field when `tuning` is empty
};

[[nodiscard]] PopupSettingTuningResult ParsePopupSettingTuning(std::string_view text,
                                                               std::string_view source);
[[nodiscard]] PopupSettingTuningResult LoadPopupSettingTuning(const std::filesystem::path& path);

} // namespace game
