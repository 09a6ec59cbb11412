#include "game/settings/PopupSettingTuning.h"

#include "game/model/PrefKeys.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {

namespace {

using Json = nlohmann::json;

PopupSettingTuningResult Fail(std::string_view source, std::string_view field,
                              std::string_view why) {
    if (field.empty()) {
        return {std::nullopt, fmt::format("{}: {}", source, why)};
    }
    return {std::nullopt, fmt::format("{}: {}: {}", source, field, why)};
}

// "http://host..." or "https://host...", no spaces.
bool IsWebAddress(std::string_view url) {
    for (const std::string_view scheme :
         {std::string_view("https://"), std::string_view("http://")}) {
        if (url.starts_with(scheme)) {
            const std::string_view rest = url.substr(scheme.size());
            return !rest.empty() && rest.front() != '/' &&
                   rest.find_first_of(" \t\r\n") == std::string_view::npos;
        }
    }
    return false;
}

} // namespace

PopupSettingTuningResult ParsePopupSettingTuning(std::string_view text, std::string_view source) {
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        return Fail(source, "", "not valid JSON");
    }
    if (!doc.is_object()) {
        return Fail(source, "", "expected an object");
    }
    for (const auto& [key, value] : doc.items()) {
        if (!key.starts_with('_') && key != "privacyUrl" && key != "sensitivityMin" &&
            key != "sensitivityMax") {
            return Fail(source, key, "unknown field");
        }
    }
    PopupSettingTuning t;
    const auto url = doc.find("privacyUrl");
    if (url == doc.end()) {
        return Fail(source, "privacyUrl", "missing");
    }
    if (!url->is_string()) {
        return Fail(source, "privacyUrl", "expected a string");
    }
    t.privacyUrl = url->get<std::string>();
    if (!IsWebAddress(t.privacyUrl)) {
        return Fail(source, "privacyUrl",
                    fmt::format("\"{}\" is not an http or https address", t.privacyUrl));
    }
    for (auto [field, out] : {std::pair{"sensitivityMin", &t.sensitivityMin},
                              std::pair{"sensitivityMax", &t.sensitivityMax}}) {
        const auto it = doc.find(field);
        if (it == doc.end()) {
            return Fail(source, field, "missing");
        }
        if (!it->is_number()) {
            return Fail(source, field, "expected a number");
        }
        const double value = it->get<double>();
        if (!std::isfinite(value) || value <= 0.0) {
            return Fail(source, field, fmt::format("{} is not a positive number", value));
        }
        *out = static_cast<float>(value);
    }
    if (!(t.sensitivityMin < t.sensitivityMax)) {
        return Fail(source, "sensitivityMax", "must be above sensitivityMin");
    }
    const float fallback = PrefKeys::SENSITIVITY_DEFAULT;
    if (!(t.sensitivityMin <= fallback && fallback <= t.sensitivityMax)) {
        return Fail(source, "sensitivityMin",
                    fmt::format("the range {}..{} must hold the default sensitivity {}",
                                t.sensitivityMin, t.sensitivityMax, fallback));
    }
    return {t, {}};
}

PopupSettingTuningResult LoadPopupSettingTuning(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail(path.string(), "", "cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParsePopupSettingTuning(text.str(), path.string());
}

} // namespace game
