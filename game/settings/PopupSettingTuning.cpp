/*
 * Turns the settings JSON into a checked PopupSettingTuning, or into an error text with no tuning
 * at all. Parsing from memory and loading from a path share one reader, Read, which fills a local
 * struct that begins with the header's defaults and stops at the first value it refuses. Relations
 * between fields are tested after the fields themselves, so a caller gets a complete set or
 * nothing.
 */
#include "game/settings/PopupSettingTuning.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"
#include "game/model/PrefKeys.h"

#include <fmt/format.h>

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::Json;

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

PopupSettingTuningResult Read(DataReader& r, const Json& doc) {
    PopupSettingTuning t;
    DataObject root(r, doc);
    if (!root.Only({"privacyUrl", "sensitivityMin", "sensitivityMax", "graphics"}) ||
        !root.String("privacyUrl", t.privacyUrl)) {
        return {std::nullopt, r.error()};
    }
    if (!IsWebAddress(t.privacyUrl)) {
        root.Fail("privacyUrl",
                  fmt::format("expected an http or https address, got \"{}\"", t.privacyUrl));
        return {std::nullopt, r.error()};
    }
    for (auto [field, out] : {std::pair{"sensitivityMin", &t.sensitivityMin},
                              std::pair{"sensitivityMax", &t.sensitivityMax}}) {
        if (!root.Float(field, *out)) {
            return {std::nullopt, r.error()};
        }
        // Written as a negated comparison so that NaN, for which every such comparison is false,
        // is refused along with zero and negatives.
        if (!(*out > 0.0f)) {
            root.Fail(field, fmt::format("expected a number above 0, got {}", *out));
            return {std::nullopt, r.error()};
        }
    }
    if (!(t.sensitivityMin < t.sensitivityMax)) {
        root.Fail("sensitivityMax",
                  fmt::format("expected a number above sensitivityMin ({}), got {}",
                              t.sensitivityMin, t.sensitivityMax));
        return {std::nullopt, r.error()};
    }
    // Without a "graphics" object the levels and times keep the struct's defaults.
    DataObject graphics = root.Child("graphics", engine::data::Need::OPTIONAL);
    if (graphics.present()) {
        const char* names[3] = {"low", "medium", "high"};
        bool ok = graphics.Float("measure_seconds", t.measureSeconds, {0.5f, 30.0f}) &&
                  graphics.Float("high_below_ms", t.highBelowMs, {1.0f, 1000.0f}) &&
                  graphics.Float("medium_below_ms", t.mediumBelowMs, {1.0f, 1000.0f});
        // The order of the names fixes the array's: 0 is low, 2 is high. The first bad level ends
        // the loop through ok.
        for (int i = 0; i < 3 && ok; ++i) {
            DataObject level = graphics.Child(names[i]);
            GraphicsLevel& out = t.graphicsLevels[static_cast<std::size_t>(i)];
            ok = level.ok() && level.Int("shadows", out.shadows, {0, 3}) &&
                 level.Int("lamps", out.lamps, {0, 32}) &&
                 level.Float("resolution_scale", out.resolutionScale, {0.25f, 1.0f}) &&
                 level.Finish();
        }
        if (!ok || !graphics.Finish()) {
            return {std::nullopt, r.error()};
        }
        // Equal times are refused too: with both at 25, no mean frame time could miss the high
        // level and still get the medium one.
        if (!(t.highBelowMs < t.mediumBelowMs)) {
            graphics.Fail("medium_below_ms",
                          fmt::format("expected a time above high_below_ms ({}), got {}",
                                      t.highBelowMs, t.mediumBelowMs));
            return {std::nullopt, r.error()};
        }
    }
    // Both ends count as inside. With a default of 0.5, a range of 0.6 to 1.0 passes the checks
    // above but fails here, as the slider could not stand at the default.
    const float fallback = PrefKeys::SENSITIVITY_DEFAULT;
    if (!(t.sensitivityMin <= fallback && fallback <= t.sensitivityMax)) {
        root.Fail(
            "sensitivityMin",
            fmt::format("expected a range that holds the default sensitivity {}, got {} to {}",
                        fallback, t.sensitivityMin, t.sensitivityMax));
        return {std::nullopt, r.error()};
    }
    return {t, {}};
}

} // namespace

PopupSettingTuningResult ParsePopupSettingTuning(std::string_view text, std::string_view source) {
    return engine::data::ParseDocument<PopupSettingTuningResult>(text, source, Read);
}

PopupSettingTuningResult LoadPopupSettingTuning(const std::filesystem::path& path) {
    return engine::data::LoadDocument<PopupSettingTuningResult>(path, Read);
}

} // namespace game
