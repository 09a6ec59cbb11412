#pragma once
// The seven ore types. The values also number the bag's per-type counts (saved under "Ore"
// followed by the value) and the rows of the selling table, so they must never change.
#include <optional>
#include <string_view>

namespace game {

enum class OreType : int {
    STONE = 0,
    COPPER = 1,
    IRON = 2,
    SILVER = 3,
    GOLD = 4,
    PLATINUM = 5,
    DIAMOND = 6,
};

inline constexpr int ORE_TYPE_COUNT = 7;

// The upper-case name data files use for the type ("STONE", "COPPER", ...).
std::string_view OreTypeName(OreType type);
// The type whose name is exactly `name`; nothing for any other text.
std::optional<OreType> OreTypeFromName(std::string_view name);

} // namespace game
