#pragma once
// One depth band of the spawn preset.
#include "game/ores/NeoOreRatio.h"

#include <vector>

namespace game {

struct NeoOrePreset {
    int depth = 0; // the band's deepest point, metres below y = 0 (positive)
    // Walked in order by the ore roll; the ratios add up to 100 and only the first eleven
    // entries can ever be chosen.
    std::vector<NeoOreRatio> oreRatio;
};

} // namespace game
