#pragma once
// The design rules of the ore data, checked by the map tool before it generates and by the
// data tests. Each problem is one sentence naming the field; an empty list means the data
// is sound.
#include "game/ores/OreGeneratorSettings.h"
#include "game/ores/OreSpawnPreset.h"

#include <string>
#include <vector>

namespace game {

class OreDataCheck {
public:
    // Positive chunk sizes, a map of whole chunks, margins that leave room inside a chunk,
    // non-negative ore counts, and ground ores that stay inside the top layer.
    static std::vector<std::string> CheckGeneratorSettings(const OreGeneratorSettings& settings);

    // At least one band; depths strictly increasing (a band no deeper than the one before
    // it is never used); the deepest band reaching the map's depth (ores below it would
    // have no type); in every band ratios of 0 or more adding up to 100, at most eleven
    // entries (the roll never reaches past the eleventh), and every entry typed.
    static std::vector<std::string> CheckSpawnPreset(const OreSpawnPreset& preset,
                                                     const OreGeneratorSettings& settings);
};

} // namespace game
