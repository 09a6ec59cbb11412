/*
 * Reads the upgrade tables from JSON and accepts them only when they also fit each other.
 * LoadUpgradeTables first checks the shape of the document, then reads one table per upgrade kind,
 * and last compares the tables with each other and with the swap level. The order matters, as the
 * later checks index and count rows that the earlier ones have proved to be there. The first
 * failure ends the load with its message in the result's error.
 */
#include "game/economy/LevelTables.h"

#include "engine/data/DataObject.h"

#include <fmt/format.h>
#include <limits>

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::IntRange;
using engine::data::Json;
using engine::data::Text;

// The note is read only to check it and is then dropped; an empty one fails the load.
bool Why(DataObject& o) {
    std::string why;
    return o.String("_why", why, Text::NON_EMPTY);
}

bool ReadTable(DataObject& group, LevelTable& out) {
    if (!group.Only({"levels"}) || !Why(group)) {
        return false;
    }
    out.clear();
    // The closing 1 is the least number of rows, so an upgrade without levels is refused. The
    // checks on the swap level below rely on it.
    return group.Objects(
        "levels",
        [&](DataObject& row, std::size_t) {
            LevelInfo info;
            if (!row.Only({"price", "stat"}) ||
                !row.Int("price", info.m_price, IntRange{0, std::numeric_limits<int>::max()}) ||
                !row.Float("stat", info.m_upgradeStat, {1e-6f, 1e9f})) {
                // The lower bound of 1e-6 keeps a stat above zero; a price may be 0, which makes a
                // free level.
                return false;
            }
            out.push_back(info);
            return true;
        },
        1);
}

} // namespace

UpgradeTablesResult LoadUpgradeTables(const std::filesystem::path& file) {
    UpgradeTablesResult result;
    DataReader r(file.string());
    Json doc;
    // Copies the reader's message into the result, which is what turns ok() false. The tables read
    // so far stay in value, so a caller must test ok() before using them.
    const auto fail = [&] {
        result.error = r.error();
        return result;
    };
    if (!r.Load(file, doc)) {
        return fail();
    }
    DataObject root(r, doc);
    if (!root.Only({"drillSwapLevel", "upgrades"}) || !Why(root)) {
        return fail();
    }
    DataObject upgrades = root.Child("upgrades");
    if (!upgrades.ok()) {
        return fail();
    }
    // Catches misspelt upgrade names, which the loop below would not see because it asks only for
    // the known ones. Keys that start with an underscore pass as notes.
    for (const auto& [key, value] : doc["upgrades"].items()) {
        if (!key.starts_with('_') && !UpgradeFromName(key).has_value()) {
            upgrades.Fail(key, "expected one of SHOVEL_SPEED, BATTERY, SHOVEL_RADIUS, JETPACK, "
                               "INVENTORY, DRILL_RADIUS or DRILL_SPEED, got an unknown upgrade");
            return fail();
        }
    }
    for (int i = 0; i < UPGRADE_KIND_COUNT; ++i) {
        DataObject group = upgrades.Child(UpgradeName(static_cast<UpgradeEnum>(i)));
        if (!group.ok() || !ReadTable(group, result.value.tables[static_cast<std::size_t>(i)])) {
            return fail();
        }
    }
    // A level bought must never make its stat worse: the drill's dig interval falls with its
    // levels, every other stat rises (or stays, as the shovel's drill row does).
    for (int i = 0; i < UPGRADE_KIND_COUNT; ++i) {
        const auto kind = static_cast<UpgradeEnum>(i);
        const LevelTable& table = result.value.Of(kind);
        const bool falls = kind == UpgradeEnum::DRILL_SPEED;
        // Starts at the second row, as the first has none before it. For a rising stat 1.15 then
        // 1.15 passes and 1.15 then 1.1 fails; for DRILL_SPEED 0.5 then 0.4 passes and 0.5 then
        // 0.6 fails.
        for (std::size_t row = 1; row < table.size(); ++row) {
            const float before = table[row - 1].m_upgradeStat;
            const float stat = table[row].m_upgradeStat;
            if (falls ? stat > before : stat < before) {
                r.Fail(fmt::format("upgrades.{}.levels[{}].stat", UpgradeName(kind), row),
                       fmt::format("expected a number {} {} (the level before), got {}",
                                   falls ? "of at most" : "of at least", before, stat));
                return fail();
            }
        }
    }
    const int shovelRows = static_cast<int>(result.value.Of(UpgradeEnum::SHOVEL_RADIUS).size());
    // With 5 shovel rows the swap level may be 0 to 4. ReadTable has ensured at least one row, so
    // the upper bound is never negative.
    if (!root.Int("drillSwapLevel", result.value.drillSwapLevel, IntRange{0, shovelRows - 1})) {
        return fail();
    }
    const int drillRows = static_cast<int>(result.value.Of(UpgradeEnum::DRILL_RADIUS).size());
    // With a swap level of 4 the drill starts at level 5, whose next purchase is row 5, so
    // DRILL_RADIUS needs at least 6 rows; 5 are refused.
    if (drillRows <= result.value.drillSwapLevel + 1) {
        r.Fail("upgrades.DRILL_RADIUS.levels",
               fmt::format("expected rows beyond level {}, where the drill starts, got {} rows",
                           result.value.drillSwapLevel + 1, drillRows));
        return fail();
    }
    const auto speedRows = result.value.Of(UpgradeEnum::SHOVEL_SPEED).size();
    // With 5 SHOVEL_SPEED rows the player can arrive with speed level 5, which reads row 4 of
    // DRILL_SPEED, so that table needs 5 rows too.
    if (result.value.Of(UpgradeEnum::DRILL_SPEED).size() < speedRows) {
        r.Fail("upgrades.DRILL_SPEED.levels",
               fmt::format("expected at least as many rows as SHOVEL_SPEED ({}): the drill takes "
                           "over the shovel's speed level",
                           speedRows));
        return fail();
    }
    return result;
}

} // namespace game
