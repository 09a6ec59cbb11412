#pragma once
// One depth band of a kind of rare find, over assets (the designer file's RareBand with its
// names resolved).
#include "game/finds/RareRatio.h"

#include <vector>

namespace game {

struct RarePreset {
    int depth = 0; // metres, the band's lowest height (negative); bands run shallow to deep
    std::vector<RareRatio> rareRatio;
};

} // namespace game
