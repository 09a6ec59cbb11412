#pragma once
// The designer's depth bands (data/assets/ore_spawn_preset.json).
#include "game/ores/NeoOrePreset.h"

#include <vector>

namespace game {

struct OreSpawnPreset {
    std::vector<NeoOrePreset> neoPresets; // shallowest band first
};

} // namespace game
