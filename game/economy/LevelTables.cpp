/*
 * Loads the upgrade tables and refuses the whole file at the first problem. Shape and names are
 * checked first, then each table is read, and last come the rules that compare tables, since those
 * need the row counts. The JsonFields reader carries the error text from the failing check to the
 * result. A failed result can hold tables that are already filled, so ok() has to be checked
 * before the value is used.
 */
#include "game/economy/LevelTables.h"

#include "game/economy/internal/JsonFields.h"

#include <fmt/format.h>
#include <limits>

namespace game {

using economy_detail::Json;
using economy_detail::JsonFields;

namespace {

// Returns false at the first bad field, with `out` possibly holding the rows read so far.
bool ReadTable(JsonFields& r, const Json& group, const std::string& path, LevelTable& out) {
    if (!r.Object(group, path, {"levels"}) || !r.Why(group, path)) {
        return false;
    }
    const Json* levels = r.Field(group, path, "levels");
    if (levels == nullptr) {
        return false;
    }
    const std::string levelsPath = JsonFields::Path(path, "levels");
    if (!levels->is_array() || levels->empty()) {
        return r.Fail(levelsPath, "must be a list of at least one {\"price\", \"stat\"} row");
    }
    out.clear();
    for (std::size_t i = 0; i < levels->size(); ++i) {
        // Indexes count from 0, so a problem in the third row is reported under levels[2].
        const std::string rowPath = fmt::format("{}[{}]", levelsPath, i);
        const Json& row = (*levels)[i];
        LevelInfo info;
        // A price may be 0, but a stat must be at least 1e-6, which shuts out zero and negative
        // values.
        if (!r.Object(row, rowPath, {"price", "stat"}) ||
            !r.Int(row, rowPath, "price", info.m_price, 0, std::numeric_limits<int>::max()) ||
            !r.Float(row, rowPath, "stat", info.m_upgradeStat, 1e-6f, 1e9f)) {
            return false;
        }
        out.push_back(info);
    }
    return true;
}

} // namespace

UpgradeTablesResult LoadUpgradeTables(const std::filesystem::path& file) {
    UpgradeTablesResult result;
    JsonFields r(file.string());
    Json doc;
    // Copies the reader's error into the result, so it must be called after the check that failed.
    const auto fail = [&] {
        result.error = r.error();
        return result;
    };
    if (!r.Load(doc) || !r.Object(doc, "", {"drillSwapLevel", "upgrades"}) || !r.Why(doc, "")) {
        return fail();
    }
    const Json* upgrades = r.Field(doc, "", "upgrades");
    if (upgrades == nullptr) {
        return fail();
    }
    std::vector<std::string_view> names;
    for (int i = 0; i < UPGRADE_KIND_COUNT; ++i) {
        names.push_back(UpgradeName(static_cast<UpgradeEnum>(i)));
    }
    if (!upgrades->is_object()) {
        r.Fail("upgrades", "must be an object of upgrade names");
        return fail();
    }
    for (const auto& [key, value] : upgrades->items()) {
        // Keys that start with an underscore, such as "_why", pass as notes. Any other unknown key
        // is refused, so a misspelt upgrade name is reported as such.
        if (!key.starts_with('_') && !UpgradeFromName(key).has_value()) {
            r.Fail(JsonFields::Path("upgrades", key),
                   "is not an upgrade (SHOVEL_SPEED, BATTERY, SHOVEL_RADIUS, "
                   "JETPACK, INVENTORY, DRILL_RADIUS, DRILL_SPEED)");
            return fail();
        }
    }
    // Walks the enum values, not the file's order, so table i belongs to enum value i, as Of()
    // expects. An upgrade absent from the file ends the load here.
    for (int i = 0; i < UPGRADE_KIND_COUNT; ++i) {
        const std::string name(names[static_cast<std::size_t>(i)]);
        const Json* group = r.Field(*upgrades, "upgrades", name);
        if (group == nullptr || !ReadTable(r, *group, JsonFields::Path("upgrades", name),
                                           result.value.tables[static_cast<std::size_t>(i)])) {
            return fail();
        }
    }
    const int shovelRows = static_cast<int>(result.value.Of(UpgradeEnum::SHOVEL_RADIUS).size());
    // The swap level is a row index: 5 shovel rows allow 0 to 4. ReadTable refuses empty lists, so
    // the upper bound is never below 0.
    if (!r.Int(doc, "", "drillSwapLevel", result.value.drillSwapLevel, 0, shovelRows - 1)) {
        return fail();
    }
    const int drillRows = static_cast<int>(result.value.Of(UpgradeEnum::DRILL_RADIUS).size());
    // With a swap level of 4 the drill starts at level 5, so 5 rows are refused and 6 are the
    // fewest accepted, leaving one more level to buy.
    if (drillRows <= result.value.drillSwapLevel + 1) {
        r.Fail("upgrades.DRILL_RADIUS.levels",
               fmt::format("has {} rows; the drill starts at level {} and needs rows beyond it",
                           drillRows, result.value.drillSwapLevel + 1));
        return fail();
    }
    const auto speedRows = result.value.Of(UpgradeEnum::SHOVEL_SPEED).size();
    // The drill inherits the shovel's speed level, so each level the shovel can reach needs a
    // drill row: 10 shovel rows with 8 drill rows are refused.
    if (result.value.Of(UpgradeEnum::DRILL_SPEED).size() < speedRows) {
        r.Fail("upgrades.DRILL_SPEED.levels",
               fmt::format("has fewer rows than SHOVEL_SPEED ({}): the drill takes over the "
                           "shovel's speed level",
                           speedRows));
        return fail();
    }
    return result;
}

} // namespace game
