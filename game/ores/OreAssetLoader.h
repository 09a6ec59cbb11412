#pragma once
// Readers of the ore designer assets in data/assets/:
//   ore_items.json        {"items": [{"type": "STONE", "name": "ore_stone", "value": 1}, ...]}
//                         exactly one entry per ore type
//   ore_spawn_preset.json {"neoPresets": [{"depth": 10, "oreRatio": [{"type": "STONE",
//                         "ratio": 70}, ...]}, ...]}   shallowest band first
//   ore_generator.json    {"mapSeed": 1, "numsOfOresPerChunk": 16, "chunkSize": [7, 10, 7],
//                         "mapSize": [35, 200, 35], "chunkPadding": [0.5, 0.5, 0.5],
//                         "numOfGroundOres": 6, "groundHeight": -3.0}
// Every field is required and unknown fields are refused; keys starting with "_" are
// designer notes and are skipped. These readers check the form of the files; the design
// rules (bands reaching the map's depth, ratios adding up to 100) are OreDataCheck's.
// `source` names the file in messages.
#include "game/ores/OreGeneratorSettings.h"
#include "game/ores/OreItemSet.h"
#include "game/ores/OreLoadResult.h"
#include "game/ores/OreSpawnPreset.h"

#include <filesystem>
#include <string_view>

namespace game {

class OreAssetLoader {
public:
    static OreLoadResult<OreItemSet> ParseOreItems(std::string_view text, std::string_view source);
    static OreLoadResult<OreItemSet> LoadOreItems(const std::filesystem::path& path);

    // The preset's types point into `items`, which must outlive it.
    static OreLoadResult<OreSpawnPreset>
    ParseOreSpawnPreset(std::string_view text, std::string_view source, const OreItemSet& items);
    static OreLoadResult<OreSpawnPreset> LoadOreSpawnPreset(const std::filesystem::path& path,
                                                            const OreItemSet& items);

    static OreLoadResult<OreGeneratorSettings> ParseOreGeneratorSettings(std::string_view text,
                                                                         std::string_view source);
    static OreLoadResult<OreGeneratorSettings>
    LoadOreGeneratorSettings(const std::filesystem::path& path);
};

} // namespace game
