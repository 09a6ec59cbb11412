#pragma once
// One entry of a depth band: an ore type and its share of the band.
#include "game/ores/ItemDataSO.h"

namespace game {

struct NeoOreRatio {
    const ItemDataSO* type = nullptr; // owned by the OreItemSet
    int ratio = 0;                    // percent
};

} // namespace game
