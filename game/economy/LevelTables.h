#pragma once
// The level tables of the seven upgrades and the shovel's drill swap level, read from
// data/assets/upgrade_levels.json:
//
//   { "_why": "...", "drillSwapLevel": 4,
//     "upgrades": { "SHOVEL_SPEED": { "_why": "...", "levels": [ {"price": 15, "stat": 1.15}, ... ]
//     }, ... } }
//
// Every upgrade must be there with at least one row; prices are whole money amounts from 0,
// stats positive numbers. The swap level must be a row of SHOVEL_RADIUS (the row whose
// purchase swaps) and DRILL_RADIUS must reach past it (the drill starts at that level).
#include "game/economy/LevelInfo.h"
#include "game/economy/UpgradeEnum.h"

#include <array>
#include <filesystem>
#include <string>

namespace game {

inline constexpr const char* UPGRADE_TABLES_FILE = "data/assets/upgrade_levels.json";

struct UpgradeTables {
    std::array<LevelTable, UPGRADE_KIND_COUNT> tables{};
    int drillSwapLevel = 0; // shovel radius levels bought before the next purchase swaps

    [[nodiscard]] const LevelTable& Of(UpgradeEnum upgrade) const {
        return tables[static_cast<std::size_t>(upgrade)];
    }
};

struct UpgradeTablesResult {
    UpgradeTables value;
    std::string error; // "<file>: <field>: <what was expected>"; empty when loaded
    [[nodiscard]] bool ok() const { return error.empty(); }
};

[[nodiscard]] UpgradeTablesResult LoadUpgradeTables(const std::filesystem::path& file);

} // namespace game
