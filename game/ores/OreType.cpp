/*
 * Converts ore types to names and back through one table indexed by the enum's value, so the
 * table's order must follow the enum.
 */
#include "game/ores/OreType.h"

#include <array>

namespace game {

namespace {

constexpr std::array<std::string_view, ORE_TYPE_COUNT> NAMES{
    "STONE", "COPPER", "IRON", "SILVER", "GOLD", "PLATINUM", "DIAMOND"};

} // namespace

std::string_view OreTypeName(OreType type) {
    const int i = static_cast<int>(type);
    // An int cast to OreType can lie outside the table; 7, for example, gives "?".
    return i >= 0 && i < ORE_TYPE_COUNT ? NAMES[static_cast<std::size_t>(i)]
                                        : std::string_view{"?"};
}

std::optional<OreType> OreTypeFromName(std::string_view name) {
    for (int i = 0; i < ORE_TYPE_COUNT; ++i) {
        if (NAMES[static_cast<std::size_t>(i)] == name) {
            return static_cast<OreType>(i);
        }
    }
    return std::nullopt;
}

} // namespace game
