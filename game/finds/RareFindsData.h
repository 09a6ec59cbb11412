#pragma once
// Everything the game scene reads about the rare finds, loaded and checked before the game
// starts: the designer file, the generated map, and the tuning of the finds in play. A fault
// names its file and field; the map must name only assets the designer file (or, for
// shovels, the digging tuning's power-ups) defines.
#include "game/finds/RareFindsDesign.h"
#include "game/finds/RareMapFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct FindsTuning {
    float detectorRange = 9.0f; // metres
    int coinBagPool = 16;       // clones made in advance
    int shovelPool = 8;
};

struct RareFindsData {
    static constexpr const char* DESIGN_FILE = "assets/rare_finds.json";
    static constexpr const char* MAP_FILE = "generated/rare_map.json";
    static constexpr const char* TUNING_FILE = "tuning/finds.json";

    RareFindsDesign design;
    RareMapFile map;
    FindsTuning tuning;

    // Under the data folder; `powerups` are the names the shovel finds may use.
    static std::optional<RareFindsData> Load(const std::filesystem::path& dataDir,
                                             const std::vector<std::string>& powerups,
                                             std::string& error);
};

} // namespace game
