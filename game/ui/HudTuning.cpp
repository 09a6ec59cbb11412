/*
 * Turns the HUD layout JSON into a HudSettings or an error, never both. ParseHudTuning takes text
 * and LoadHudTuning a path; both hand the document to Read, which checks each value against its
 * range.
 */
#include "game/ui/HudTuning.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::Json;

HudTuningResult Read(DataReader& r, const Json& doc) {
    HudSettings s;
    DataObject root(r, doc);
    // The screen is 720 units wide: no button may be wider than half of it.
    constexpr engine::data::FloatRange BUTTON{88.0f, 360.0f};
    // The chain stops at the first field that fails, so a digSize of 400, above the 360 limit,
    // leaves jumpSize and the rest unread. Finish runs only once every field has passed.
    root.Float("margin", s.margin, {0.0f, 120.0f}) && root.Float("digSize", s.digSize, BUTTON) &&
        root.Float("jumpSize", s.jumpSize, BUTTON) &&
        root.Float("toggleSize", s.toggleSize, BUTTON) &&
        root.Float("itemSize", s.itemSize, BUTTON) &&
        root.Float("topButtonSize", s.topButtonSize, {64.0f, 200.0f}) &&
        root.Float("noticeWidth", s.notices.size.x, {200.0f, 720.0f}) &&
        root.Float("noticeHeight", s.notices.size.y, {32.0f, 160.0f}) &&
        root.Bool("secondDigButton", s.secondDigButton) && root.Finish();
    // The reader holds the verdict; the chain's own result is dropped.
    if (!r.ok()) {
        return {std::nullopt, r.error()};
    }
    return {s, {}};
}

} // namespace

HudTuningResult ParseHudTuning(std::string_view text, std::string_view source) {
    return engine::data::ParseDocument<HudTuningResult>(text, source, Read);
}

HudTuningResult LoadHudTuning(const std::filesystem::path& path) {
    return engine::data::LoadDocument<HudTuningResult>(path, Read);
}

} // namespace game
