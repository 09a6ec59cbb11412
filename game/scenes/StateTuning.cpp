/*
 * Reads the game state's tuning document into a StateTuning. Parse and Load share one Read, so
 * text and file follow the same rules.
 */
#include "game/scenes/StateTuning.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"

namespace game {

namespace {

std::optional<StateTuning> Read(engine::data::DataReader& r, const engine::data::Json& doc,
                                std::string& error) {
    StateTuning tuning;
    engine::data::DataObject root(r, doc);
    // The bounds, 1 to 3600 seconds, go to the reader with the key. On failure the caller gets the
    // reader's message and no tuning, not the 30-second default.
    if (!root.Float("save_interval_seconds", tuning.saveIntervalSeconds,
                    {StateTuning::MIN_SAVE_INTERVAL, StateTuning::MAX_SAVE_INTERVAL})) {
        error = r.error();
        return std::nullopt;
    }
    return tuning;
}

} // namespace

std::optional<StateTuning> StateTuning::Parse(std::string_view text, const std::string& source,
                                              std::string& error) {
    return engine::data::ParseOptional<StateTuning>(text, source, error, Read);
}

std::optional<StateTuning> StateTuning::Load(const std::filesystem::path& dataDir,
                                             std::string& error) {
    return engine::data::LoadOptional<StateTuning>(dataDir / FILE, error, Read);
}

} // namespace game
