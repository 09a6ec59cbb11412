#pragma once
// The design-time pipeline behind oremap_gen: read the designer files, check them, generate
// the map from the settings' seed and give back the text of the map file. The tool writes
// it; the tests compare it with the checked-in file.
#include "game/ores/OreAssetPaths.h"
#include "game/ores/OreLoadResult.h"

#include <string>

namespace game {

class OreMapBuilder {
public:
    // Fails with the loader's message, or with every design-rule problem (one per line,
    // each prefixed by its file) when the data breaks a rule of OreDataCheck.
    static OreLoadResult<std::string> BuildMapText(const OreAssetPaths& paths);
};

} // namespace game
