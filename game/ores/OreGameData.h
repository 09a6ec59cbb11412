#pragma once
// What the game reads of the ore data at start-up: the ore type assets, the generator's
// designer values and the generated map (whose types point into `m_items`; moving this
// struct keeps them valid).
#include "game/ores/OreAssetPaths.h"
#include "game/ores/OreGeneratorSettings.h"
#include "game/ores/OreItemSet.h"
#include "game/ores/OreLoadResult.h"
#include "game/ores/OreMapDataSO.h"

namespace game {

struct OreGameData {
    OreItemSet m_items;
    OreGeneratorSettings m_settings;
    OreMapDataSO m_map;

    // Reads the items, the settings (refused when they break OreDataCheck's rules) and the
    // map; the first problem stops the load with its message.
    static OreLoadResult<OreGameData> Load(const OreAssetPaths& paths);
};

} // namespace game
