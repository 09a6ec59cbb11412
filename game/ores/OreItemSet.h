#pragma once
// The ore type assets, exactly one per type. Maps and presets point at its items, so the
// items live on the heap: moving the set keeps every pointer valid. Copying is not allowed
// because a copy's pointers would belong to nobody.
#include "game/ores/ItemDataSO.h"

#include <array>
#include <memory>

namespace game {

class OreItemSet {
public:
    // items[i].m_type must be OreType(i).
    explicit OreItemSet(const std::array<ItemDataSO, ORE_TYPE_COUNT>& items);
    OreItemSet(OreItemSet&&) noexcept = default;
    OreItemSet& operator=(OreItemSet&&) noexcept = default;
    OreItemSet(const OreItemSet&) = delete;
    OreItemSet& operator=(const OreItemSet&) = delete;
    ~OreItemSet() = default;

    [[nodiscard]] const ItemDataSO& Get(OreType type) const;

private:
    std::array<std::unique_ptr<const ItemDataSO>, ORE_TYPE_COUNT> _items;
};

} // namespace game
