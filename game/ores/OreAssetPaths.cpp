/*
 * Puts each default data path under the given root, leaving the struct's own defaults unchanged.
 */
#include "game/ores/OreAssetPaths.h"

namespace game {

OreAssetPaths OreAssetPaths::UnderRoot(const std::filesystem::path& root) {
    OreAssetPaths p;
    p.m_items = root / p.m_items;
    p.m_preset = root / p.m_preset;
    p.m_settings = root / p.m_settings;
    p.m_map = root / p.m_map;
    return p;
}

} // namespace game
