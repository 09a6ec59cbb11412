#pragma once
// The generated ore map file (data/generated/ore_map.json), one line per ore so that a
// regenerated map diffs readably:
//   {
//   "_comment": "...",
//   "seed": 20240611,
//   "chunkSize": [7,10,7],
//   "mapSize": [35,200,35],
//   "chunks": [
//   {"pos": [0,0,0], "ores": [
//   ["STONE",3.51234,-0.812,1.5],
//   [null,2.5,-9.5,1.25]
//   ]},
//   ...
//   ]
//   }
// Chunks appear in generation order, ores in list order; an ore is [type name or null for
// none, x, y, z]. Positions are written with the fewest digits that read back as exactly
// the same float, so loading the file reproduces the generated map bit for bit.
#include "game/ores/OreGeneratorSettings.h"
#include "game/ores/OreItemSet.h"
#include "game/ores/OreLoadResult.h"
#include "game/ores/OreMapDataSO.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

class OreMapFile {
public:
    static std::string Write(const OreMapDataSO& map);

    // The map's types point into `items`. Refuses a map made for another chunk or map size
    // than `settings`, chunks that are not chunks of that map, and repeated chunks.
    static OreLoadResult<OreMapDataSO> Parse(std::string_view text, std::string_view source,
                                             const OreItemSet& items,
                                             const OreGeneratorSettings& settings);
    static OreLoadResult<OreMapDataSO> Load(const std::filesystem::path& path,
                                            const OreItemSet& items,
                                            const OreGeneratorSettings& settings);
};

} // namespace game
