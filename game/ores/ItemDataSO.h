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

// Orders assets by ore type, never by address: whatever walks a map of them (the sale's rows,
// its sums) does so in the same order in every run.
struct ItemTypeOrder {
    bool operator()(const ItemDataSO* a, const ItemDataSO* b) const {
        if (a == nullptr || b == nullptr) {
            return a == nullptr && b != nullptr;
        }
        return a->m_type < b->m_type;
    }
};

} // namespace game
