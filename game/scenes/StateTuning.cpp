#include "game/scenes/StateTuning.h"

#include "engine/data/DataObject.h"

namespace game {

namespace {

std::optional<StateTuning> Read(engine::data::DataReader& r, const engine::data::Json& doc,
                                std::string& error) {
    StateTuning tuning;
    engine::data::DataObject root(r, doc);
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
    engine::data::DataReader r(source);
    engine::data::Json doc;
    if (!r.Parse(text, doc)) {
        error = r.error();
        return std::nullopt;
    }
    return Read(r, doc, error);
}

std::optional<StateTuning> StateTuning::Load(const std::filesystem::path& dataDir,
                                             std::string& error) {
    const std::filesystem::path path = dataDir / FILE;
    engine::data::DataReader r(path.string());
    engine::data::Json doc;
    if (!r.Load(path, doc)) {
        error = r.error();
        return std::nullopt;
    }
    return Read(r, doc, error);
}

} // namespace game
