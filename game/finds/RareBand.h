#pragma once
// One depth band of a kind of rare find as the designer file names it: the band's lowest
// height and the weighted asset names a find drawn in it may get. The game turns the names
// into assets (RarePreset); the design-time generation works on either, since both spell
// their fields alike.
#include <string>
#include <vector>

namespace game {

struct RareBandEntry {
    std::string type; // the asset's id
    int ratio = 1;    // weight
};

struct RareBand {
    int depth = 0; // metres, the band's lowest height (negative); bands run shallow to deep
    std::vector<RareBandEntry> rareRatio;
};

} // namespace game
