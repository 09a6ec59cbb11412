#pragma once
// The seven upgrades the upgrade table sells. The values number the level tables and the
// run report's upgrade counters, so they never change.
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class UpgradeEnum : int {
    SHOVEL_SPEED = 0,
    BATTERY = 1,
    SHOVEL_RADIUS = 2,
    JETPACK = 3,
    INVENTORY = 4,
    DRILL_RADIUS = 5,
    DRILL_SPEED = 6,
};

inline constexpr int UPGRADE_KIND_COUNT = 7;

// "SHOVEL_SPEED", "BATTERY", ...: the names the level tables use.
[[nodiscard]] std::string_view UpgradeName(UpgradeEnum upgrade);
[[nodiscard]] std::optional<UpgradeEnum> UpgradeFromName(std::string_view name);
// The analytics event of a purchase: "player_upgrade_" + the lower-case name.
[[nodiscard]] std::string UpgradeEventName(UpgradeEnum upgrade);
// The localisation term of the row's description ("des_shovel_speed", ...); its text has
// "{0}" for the current value and "{1}" for the next.
[[nodiscard]] std::string_view UpgradeDescriptionTerm(UpgradeEnum upgrade);

} // namespace game
