#pragma once
// Where the ore data files live, relative to the project root by default.
#include <filesystem>

namespace game {

struct OreAssetPaths {
    std::filesystem::path m_items{"data/assets/ore_items.json"};
    std::filesystem::path m_preset{"data/assets/ore_spawn_preset.json"};
    std::filesystem::path m_settings{"data/assets/ore_generator.json"};
    std::filesystem::path m_map{"data/generated/ore_map.json"};

    // The default layout under `root`.
    static OreAssetPaths UnderRoot(const std::filesystem::path& root);
};

} // namespace game
