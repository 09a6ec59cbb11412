#pragma once
// The designer asset of one ore type (data/assets/ore_items.json).
#include "game/ores/OreType.h"

#include <string>

namespace game {

struct ItemDataSO {
    OreType m_type = OreType::STONE;
    std::string m_name; // localisation term of the display name
    int m_value = 0;    // sale price of one ore, money
};

} // namespace game
