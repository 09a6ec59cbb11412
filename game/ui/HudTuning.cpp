/*
 * Turns JSON text into HudSettings, all or nothing. LoadHudTuning reads a file and passes its text
 * on, with the path as the name used in messages. ParseHudTuning checks the top level, then each
 * required field, then looks for unknown keys, and returns at the first problem with the settings
 * left empty.
 */
#include "game/ui/HudTuning.h"

#include <array>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {

namespace {

using Json = nlohmann::json;

// One row ties a JSON key to the member it fills and its allowed range. The table serves both the
// reading loop and the unknown-key check, so a new plain size needs only a row.
struct SizeField {
    const char* name;
    float HudSettings::*value;
    float lo; // canvas units
    float hi;
};

} // namespace

HudTuningResult ParseHudTuning(std::string_view text, std::string_view source) {
    // With exceptions turned off, bad syntax comes back as a discarded value, tested next.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        return {std::nullopt, fmt::format("{}: not valid JSON", source)};
    }
    if (!root.is_object()) {
        return {std::nullopt, fmt::format("{}: expected an object at the top", source)};
    }
    // The screen is 720 units wide: nothing may be wider than half of it.
    const std::array<SizeField, 6> sizes{{
        {"margin", &HudSettings::margin, 0.0f, 120.0f},
        {"digSize", &HudSettings::digSize, 88.0f, 360.0f},
        {"jumpSize", &HudSettings::jumpSize, 88.0f, 360.0f},
        {"toggleSize", &HudSettings::toggleSize, 88.0f, 360.0f},
        {"itemSize", &HudSettings::itemSize, 88.0f, 360.0f},
        {"topButtonSize", &HudSettings::topButtonSize, 64.0f, 200.0f},
    }};
    auto fail = [&](std::string_view field, std::string_view why) {
        return HudTuningResult{std::nullopt, fmt::format("{}: {}: {}", source, field, why)};
    };
    HudSettings settings;
    // Returns an empty optional on success and the finished failure otherwise, so a caller returns
    // whatever it holds.
    auto number = [&](const char* field, float lo, float hi,
                      float& out) -> std::optional<HudTuningResult> {
        const auto it = root.find(field);
        if (it == root.end()) {
            return fail(field, "missing");
        }
        if (!it->is_number()) {
            return fail(field, "expected a number");
        }
        const double v = it->get<double>();
        // Both limits are allowed: a digSize of 88 passes and 87.9 fails.
        if (!(v >= lo && v <= hi)) {
            return fail(field, fmt::format("{} is outside {}..{}", v, lo, hi));
        }
        out = static_cast<float>(v);
        return std::nullopt;
    };
    for (const SizeField& f : sizes) {
        if (auto error = number(f.name, f.lo, f.hi, settings.*f.value)) {
            return *error;
        }
    }
    // The notice sizes sit in a nested member that a SizeField cannot point to, so they are read
    // here and their names repeated in the unknown-key check below.
    if (auto error = number("noticeWidth", 200.0f, 720.0f, settings.notices.size.x)) {
        return *error;
    }
    if (auto error = number("noticeHeight", 32.0f, 160.0f, settings.notices.size.y)) {
        return *error;
    }
    const auto second = root.find("secondDigButton");
    if (second == root.end()) {
        return fail("secondDigButton", "missing");
    }
    if (!second->is_boolean()) {
        return fail("secondDigButton", "expected true or false");
    }
    settings.secondDigButton = second->get<bool>();
    // This runs after the required fields, so a misspelt "digsize" is reported as digSize missing,
    // not as unknown.
    for (const auto& [key, value] : root.items()) {
        if (key.starts_with("_")) {
            continue;
        }
        bool known = key == "noticeWidth" || key == "noticeHeight" || key == "secondDigButton";
        for (const SizeField& f : sizes) {
            known = known || key == f.name;
        }
        if (!known) {
            return fail(key, "unknown field");
        }
    }
    return {settings, {}};
}

HudTuningResult LoadHudTuning(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, fmt::format("{}: cannot be read", path.string())};
    }
    std::ostringstream text;
    // An empty file gives an empty string, which the parser then reports as not valid JSON.
    text << in.rdbuf();
    return ParseHudTuning(text.str(), path.string());
}

} // namespace game
