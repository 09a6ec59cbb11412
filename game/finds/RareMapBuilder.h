#pragma once
// The design-time pipeline behind raremap_gen: read the designer files, check them, generate
// every kind's finds from the design's seed and give back the text of the map file. The tool
// writes it; a test compares it with the checked-in file.
#include "game/finds/RareFindsDesign.h"
#include "game/finds/RareMapFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct RareAssetPaths {
    std::filesystem::path m_design{"data/assets/rare_finds.json"};
    std::filesystem::path m_oreSettings{"data/assets/ore_generator.json"}; // the map size
    std::filesystem::path m_digging{"data/tuning/digging.json"};           // the power-ups
    std::filesystem::path m_map{"data/generated/rare_map.json"};

    static RareAssetPaths UnderRoot(const std::filesystem::path& root);
};

class RareMapBuilder {
public:
    // The design rules, one message per line prefixed by the design file: every band entry
    // names an asset of its kind (a power-up for shovels), and the deeper a band the more its
    // coin bags and chests give on average. Empty when the design keeps them.
    static std::string Check(const RareFindsDesign& design,
                             const std::vector<std::string>& powerupNames,
                             const std::string& source);
    // Shovels, then coin bags, then chests, from one generator seeded with the design's seed.
    static RareMapFile Generate(const RareFindsDesign& design, const engine::IVec3& mapSize);
    // The names of the timed power-ups in the digging tuning, in their order.
    static std::optional<std::vector<std::string>> LoadPowerupNames(const std::filesystem::path&,
                                                                    std::string& error);
    // Loads, checks and generates; nothing on a fault, with its message.
    static std::optional<std::string> BuildMapText(const RareAssetPaths& paths, std::string& error);
};

} // namespace game
