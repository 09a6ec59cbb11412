#pragma once
// One generated ore of the ore map.
#include "engine/core/Math.h"
#include "game/ores/ItemDataSO.h"

namespace game {

struct OreData {
    // Null when no depth band covered the ore's depth. Points into the OreItemSet the map
    // was made or loaded with, which outlives every map and preset.
    const ItemDataSO* m_type = nullptr;
    // World position, metres. The generator stands at the origin, so generation and world
    // coordinates are the same.
    engine::Vec3 m_position{0.0f};
};

} // namespace game
