/*
 * Reads the designer values from their file under the data folder; a file that fails to open or an
 * interval refused by the range check gives nullopt, with the error string passed along.
 */
#include "game/scenes/StateTuning.h"

#include "game/scenes/DataFile.h"

namespace game {

std::optional<StateTuning> StateTuning::Read(const DataFile& file, std::string& error) {
    StateTuning tuning;
    if (!file.ReadFloat("save_interval_seconds", MIN_SAVE_INTERVAL, MAX_SAVE_INTERVAL,
                        tuning.saveIntervalSeconds, error)) {
        return std::nullopt;
    }
    return tuning;
}

std::optional<StateTuning> StateTuning::Load(const std::filesystem::path& dataDir,
                                             std::string& error) {
    const auto file = DataFile::Open(dataDir / FILE, error);
    return file ? Read(*file, error) : std::nullopt;
}

} // namespace game
