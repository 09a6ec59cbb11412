#pragma once
// One row of an upgrade's level table. Row i is the (i+1)-th level: having bought n levels
// the upgrade grants row n-1's stat (at level 0 the tool or value keeps its own designer
// value) and the next purchase costs row n's price.
#include <vector>

namespace game {

struct LevelInfo {
    int m_price = 0;            // money to buy this level
    float m_upgradeStat = 0.0f; // the stat value the level grants (unit of the upgraded value)
};

using LevelTable = std::vector<LevelInfo>;

} // namespace game
