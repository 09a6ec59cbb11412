/*
 * Loads the start-up ore data in dependency order: items first, because the parsed map points at
 * them, then the settings, whose chunk and map sizes the map file must match.
 */
#include "game/ores/OreGameData.h"

#include "game/ores/OreAssetLoader.h"
#include "game/ores/OreDataCheck.h"
#include "game/ores/OreMapFile.h"

namespace game {

OreLoadResult<OreGameData> OreGameData::Load(const OreAssetPaths& paths) {
    using Result = OreLoadResult<OreGameData>;
    auto items = OreAssetLoader::LoadOreItems(paths.m_items);
    if (!items) {
        return Result::Fail(items.error());
    }
    auto settings = OreAssetLoader::LoadOreGeneratorSettings(paths.m_settings);
    if (!settings) {
        return Result::Fail(settings.error());
    }
    const std::vector<std::string> problems =
        OreDataCheck::CheckGeneratorSettings(settings.value());
    if (!problems.empty()) {
        return Result::Fail(paths.m_settings.string() + ": " + problems.front());
    }
    auto map = OreMapFile::Load(paths.m_map, items.value(), settings.value());
    if (!map) {
        return Result::Fail(map.error());
    }
    // The items move only after the map is parsed; their heap addresses stay the same, so the
    // map's type pointers still hold.
    return Result::Ok(
        OreGameData{std::move(items.value()), settings.value(), std::move(map.value())});
}

} // namespace game
