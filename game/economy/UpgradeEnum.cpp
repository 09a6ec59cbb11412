/*
 * Translates upgrade kinds to and from their names, and derives event names and description terms
 * from one table. The enum value is the table index, so a new kind needs its row at the matching
 * position and a new UPGRADE_KIND_COUNT.
 */
#include "game/economy/UpgradeEnum.h"

#include <array>
#include <cctype>

namespace game {

namespace {
struct UpgradeNames {
    std::string_view name;
    std::string_view term;
};
constexpr std::array<UpgradeNames, UPGRADE_KIND_COUNT> NAMES{{
    {"SHOVEL_SPEED", "des_shovel_speed"},
    {"BATTERY", "des_battery"},
    {"SHOVEL_RADIUS", "des_shovel"},
    {"JETPACK", "des_jetpack"},
    {"INVENTORY", "des_bag"},
    {"DRILL_RADIUS", "des_drill"},
    {"DRILL_SPEED", "des_drill_speed"},
}};

const UpgradeNames& NamesOf(UpgradeEnum upgrade) {
    const int i = static_cast<int>(upgrade);
    static constexpr UpgradeNames UNKNOWN{"UNKNOWN", ""};
    // A value outside the table gets UNKNOWN, with an empty term, instead of reading past the
    // array.
    return (i >= 0 && i < UPGRADE_KIND_COUNT) ? NAMES[static_cast<std::size_t>(i)] : UNKNOWN;
}
} // namespace

std::string_view UpgradeName(UpgradeEnum upgrade) {
    return NamesOf(upgrade).name;
}

std::optional<UpgradeEnum> UpgradeFromName(std::string_view name) {
    for (int i = 0; i < UPGRADE_KIND_COUNT; ++i) {
        // The match is exact and case-sensitive: "BATTERY" is found, "battery" gives nullopt.
        if (NAMES[static_cast<std::size_t>(i)].name == name) {
            return static_cast<UpgradeEnum>(i);
        }
    }
    return std::nullopt;
}

std::string UpgradeEventName(UpgradeEnum upgrade) {
    std::string event = "player_upgrade_";
    for (const char c : UpgradeName(upgrade)) {
        // SHOVEL_SPEED becomes "player_upgrade_shovel_speed". The cast to unsigned char is needed
        // because tolower is undefined for negative values other than EOF.
        event.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return event;
}

std::string_view UpgradeDescriptionTerm(UpgradeEnum upgrade) {
    return NamesOf(upgrade).term;
}

} // namespace game
