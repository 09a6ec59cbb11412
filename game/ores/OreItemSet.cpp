/*
 * Copies each asset to the heap in the slot of its type, so that Get is a plain array lookup.
 */
#include "game/ores/OreItemSet.h"

#include <cassert>

namespace game {

OreItemSet::OreItemSet(const std::array<ItemDataSO, ORE_TYPE_COUNT>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Get trusts the slot number, so a misplaced item would be returned for the wrong type.
        assert(static_cast<std::size_t>(items[i].m_type) == i);
        _items[i] = std::make_unique<const ItemDataSO>(items[i]);
    }
}

const ItemDataSO& OreItemSet::Get(OreType type) const {
    return *_items[static_cast<std::size_t>(type)];
}

} // namespace game
