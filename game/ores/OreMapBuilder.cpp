/*
 * Loads the three designer files in turn, runs both rule checks and, only when neither finds a
 * problem, generates the map and returns its text. A load failure ends the run at once, whereas
 * broken rules are gathered from both the settings and the preset, so one run shows them together.
 */
#include "game/ores/OreMapBuilder.h"

#include "game/ores/OreAssetLoader.h"
#include "game/ores/OreDataCheck.h"
#include "game/ores/OreMapFile.h"
#include "game/ores/OreMapGenerator.h"

#include <fmt/format.h>

namespace game {

OreLoadResult<std::string> OreMapBuilder::BuildMapText(const OreAssetPaths& paths) {
    using Result = OreLoadResult<std::string>;
    auto items = OreAssetLoader::LoadOreItems(paths.m_items);
    if (!items) {
        return Result::Fail(items.error());
    }
    auto settings = OreAssetLoader::LoadOreGeneratorSettings(paths.m_settings);
    if (!settings) {
        return Result::Fail(settings.error());
    }
    auto preset = OreAssetLoader::LoadOreSpawnPreset(paths.m_preset, items.value());
    if (!preset) {
        return Result::Fail(preset.error());
    }
    std::string problems;
    for (const std::string& p : OreDataCheck::CheckGeneratorSettings(settings.value())) {
        problems +=
            fmt::format("{}{}: {}", problems.empty() ? "" : "\n", paths.m_settings.string(), p);
    }
    for (const std::string& p : OreDataCheck::CheckSpawnPreset(preset.value(), settings.value())) {
        problems +=
            fmt::format("{}{}: {}", problems.empty() ? "" : "\n", paths.m_preset.string(), p);
    }
    if (!problems.empty()) {
        return Result::Fail(std::move(problems));
    }
    // The map's ores point into the items, which are still alive here; Write turns those pointers
    // into type names before both are destroyed.
    OreMapDataSO map;
    OreMapGenerator::GenerateChunks(settings.value(), preset.value(), map);
    return Result::Ok(OreMapFile::Write(map));
}

} // namespace game
