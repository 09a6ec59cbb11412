/*
 * Loads the three data files in order of dependence: the designer file is read and cross-checked
 * first, because the map's coin and chest names are then looked up in it, and the tuning, which
 * depends on neither, comes last. The first fault ends the load with no result and one message in
 * `error`, so a caller gets either all three parts or nothing.
 */
#include "game/finds/RareFindsData.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"
#include "game/finds/RareMapBuilder.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::FloatRange;
using engine::data::IntRange;
using engine::data::Json;

std::optional<FindsTuning> ReadTuning(DataReader& reader, const Json& doc, std::string& error) {
    FindsTuning t;
    DataObject root(reader, doc);
    std::string why;
    // The chain stops at the first field that fails, and the partly filled `t` is then dropped.
    const bool ok = root.String("_why", why) &&
                    root.Float("detectorRange", t.detectorRange, FloatRange{0.5f, 100.0f}) &&
                    root.Int("coinBagPool", t.coinBagPool, IntRange{0, 1000}) &&
                    root.Int("shovelPool", t.shovelPool, IntRange{0, 1000}) && root.Finish();
    if (!ok) {
        error = reader.error();
        return std::nullopt;
    }
    return t;
}

template <class Exists>
bool CheckList(const std::vector<RareMapEntry>& list, const char* key, const std::string& file,
               Exists exists, std::string& error) {
    // Stops at the first unknown name; i is its place in the list, so a bad third coin is reported
    // as coins[2][0].
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!exists(list[i].type)) {
            error = fmt::format("{}: {}[{}][0]: expected an asset of that kind, got \"{}\"", file,
                                key, i, list[i].type);
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<RareFindsData> RareFindsData::Load(const std::filesystem::path& dataDir,
                                                 const std::vector<std::string>& powerups,
                                                 std::string& error) {
    RareFindsData data;
    const std::filesystem::path designPath = dataDir / DESIGN_FILE;
    auto design = RareFindsDesign::Load(designPath, error);
    if (!design) {
        return std::nullopt;
    }
    if (std::string problems = RareMapBuilder::Check(*design, powerups, designPath.string());
        !problems.empty()) {
        // Check ends each problem with a newline, so there is one to find here, and the cut drops
        // it along with any later problems.
        error = problems.substr(0, problems.find('\n')); // the first
        return std::nullopt;
    }
    data.design = std::move(*design);
    const std::filesystem::path mapPath = dataDir / MAP_FILE;
    auto map = RareMapFile::Load(mapPath, error);
    if (!map) {
        return std::nullopt;
    }
    const std::string file = mapPath.string();
    // Bound after the move above: `*design` has been moved from, so the name lookups must go
    // through data.design.
    const RareFindsDesign& d = data.design;
    if (!CheckList(
            map->shovels, "shovels", file,
            [&](const std::string& id) {
                return std::find(powerups.begin(), powerups.end(), id) != powerups.end();
            },
            error) ||
        !CheckList(
            map->coins, "coins", file,
            [&](const std::string& id) { return d.FindCoin(id) != nullptr; }, error) ||
        !CheckList(
            map->chests, "chests", file,
            [&](const std::string& id) { return d.FindChest(id) != nullptr; }, error)) {
        return std::nullopt;
    }
    data.map = std::move(*map);
    auto tuning = engine::data::LoadOptional<FindsTuning>(dataDir / TUNING_FILE, error, ReadTuning);
    if (!tuning) {
        return std::nullopt;
    }
    data.tuning = *tuning;
    return data;
}

} // namespace game
