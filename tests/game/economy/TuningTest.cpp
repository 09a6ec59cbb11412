// The shipped tables and tuning load, and broken files are refused with the file and the
// field named.
#include "game/economy/EconomyTuning.h"
#include "game/economy/LevelTables.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Loads the shipped upgrade tables and economy tuning through their loaders and checks a few
// balance rules, then feeds the same loaders broken input. The table cases are assembled from JSON
// pieces, while the tuning cases edit one snippet of the shipped file, so they depend on that
// file's exact text. Altered text goes to a numbered temporary file, and a refusal must carry both
// that file's path and the field at fault.
std::string Source(const char* relative) {
    return std::string(OREVEIN_TEST_SOURCE_DIR) + "/" + relative;
}

TEST(EconomyData, ShippedFilesLoadAndKeepTheirPromises) {
    const game::UpgradeTablesResult tables =
        game::LoadUpgradeTables(Source(game::UPGRADE_TABLES_FILE));
    ASSERT_TRUE(tables.ok()) << tables.error;
    const game::EconomyTuningResult tuning =
        game::LoadEconomyTuning(Source(game::ECONOMY_TUNING_FILE));
    ASSERT_TRUE(tuning.ok()) << tuning.error;

    // Something cheap enough for the first bag (10 ores of 1-3$) in each of the first lines.
    int cheapest = 1 << 30;
    for (int i = 0; i < game::UPGRADE_KIND_COUNT; ++i) {
        // Tables are indexed by the enum's number, so the same i can be cast back to UpgradeEnum
        // for the failure message.
        const auto& t = tables.value.tables[static_cast<std::size_t>(i)];
        // Stops the test here because front() on an empty table is undefined.
        ASSERT_FALSE(t.empty());
        cheapest = std::min(cheapest, t.front().m_price);
        // Starts at row 1 so that each price has a predecessor; equal prices pass, a drop does
        // not.
        for (std::size_t r = 1; r < t.size(); ++r) {
            EXPECT_GE(t[r].m_price, t[r - 1].m_price)
                << game::UpgradeName(static_cast<game::UpgradeEnum>(i));
        }
    }
    // Ten ores at the top price of 3$ bring 30$, the most the cheapest first row may cost.
    EXPECT_LE(cheapest, 30);
    // The drill row must be the last of the shovel radius line.
    EXPECT_EQ(tables.value.drillSwapLevel + 1,
              static_cast<int>(tables.value.Of(game::UpgradeEnum::SHOVEL_RADIUS).size()));
}

class BrokenFile : public ::testing::Test {
protected:
    // Returns the path exactly as the loader will receive it, because the tests search for that
    // string in the error.
    std::string Write(const std::string& text) {
        const std::string path =
            (folder / ("economy_" + std::to_string(counter++) + ".json")).string();
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a loader opens the file.
        std::ofstream(path) << text;
        return path;
    }
    testsupport::TempDir folder{"economy"};
    // Gives the files of one test distinct names (economy_0.json, economy_1.json), so an error can
    // be tied to its own case.
    int counter = 0;
};

TEST_F(BrokenFile, TablesNameTheFileAndTheField) {
    const std::string row =
        R"({"_why": "x", "levels": [{"price": 10, "stat": 2}, {"price": 20, "stat": 3}]})";
    // The drill's dig interval falls with its levels.
    const std::string fallingRow =
        R"({"_why": "x", "levels": [{"price": 10, "stat": 0.3}, {"price": 20, "stat": 0.2}]})";
    // Splices raw JSON into an otherwise valid document, so only the varied piece can cause a
    // refusal. The extra text lands inside "upgrades" after the last entry and must bring its own
    // leading comma.
    auto doc = [&](const std::string& swap, const std::string& shovelSpeed,
                   const std::string& extra) {
        // SHOVEL_RADIUS has two rows here, so swap level 1 points at the last one (1 + 1 = 2) and
        // 2 is the refused case.
        return R"({"_why": "curve", "drillSwapLevel": )" + swap +
               R"(, "upgrades": {"SHOVEL_SPEED": )" + shovelSpeed + R"(, "BATTERY": )" + row +
               R"(, "SHOVEL_RADIUS": )" + row + R"(, "JETPACK": )" + row + R"(, "INVENTORY": )" +
               row +
               R"(, "DRILL_RADIUS": {"_why": "x", "levels": [{"price": 1, "stat": 1}, {"price": 1, "stat": 1}, {"price": 1, "stat": 1}]})" +
               R"(, "DRILL_SPEED": )" + fallingRow + extra + "}}";
    };
    struct Case {
        std::string text, field;
    };
    // Where a limit is expected in the message, it comes from the row before: after a stat of 2, a
    // row with 1.5 must be "at least 2".
    const Case cases[] = {
        {doc("1", row, ""), ""},
        {doc("2", row, ""), "drillSwapLevel"},
        {doc("1", R"({"_why": "x", "levels": [{"price": -5, "stat": 2}]})", ""),
         "upgrades.SHOVEL_SPEED.levels[0].price"},
        {doc("1", R"({"_why": "x", "levels": [{"price": 5}]})", ""),
         "upgrades.SHOVEL_SPEED.levels[0].stat"},
        {doc("1", R"({"levels": [{"price": 5, "stat": 1}]})", ""), "upgrades.SHOVEL_SPEED._why"},
        {doc("1", R"({"_why": "x", "levels": [{"price": 5, "stat": 1, "cost": 3}]})", ""),
         "upgrades.SHOVEL_SPEED.levels[0].cost"},
        {doc("1", row, R"(, "SHOVEL_SIZE": )" + row), "upgrades.SHOVEL_SIZE"},
        // Levels that make a stat worse: rising stats must not fall, the drill's interval
        // must not grow; equal rows are allowed.
        {doc("1",
             R"({"_why": "x", "levels": [{"price": 10, "stat": 2}, {"price": 20, "stat": 1.5}]})",
             ""),
         "upgrades.SHOVEL_SPEED.levels[1].stat: expected a number of at least 2"},
        {doc("1",
             R"({"_why": "x", "levels": [{"price": 10, "stat": 2}, {"price": 20, "stat": 2}]})",
             ""),
         ""},
        {R"({"_why": "curve", "drillSwapLevel": 1, "upgrades": {"SHOVEL_SPEED": )" + row +
             R"(, "BATTERY": )" + row + R"(, "SHOVEL_RADIUS": )" + row + R"(, "JETPACK": )" + row +
             R"(, "INVENTORY": )" + row +
             R"(, "DRILL_RADIUS": {"_why": "x", "levels": [{"price": 1, "stat": 1}, {"price": 1, "stat": 1}, {"price": 1, "stat": 1}]})" +
             R"(, "DRILL_SPEED": {"_why": "x", "levels": [{"price": 1, "stat": 0.2}, {"price": 2, "stat": 0.3}]}}})",
         "upgrades.DRILL_SPEED.levels[1].stat: expected a number of at most 0.2"},
        {"{ not json", ""},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.text);
        const game::UpgradeTablesResult r = game::LoadUpgradeTables(path);
        // An empty field has two meanings. Text starting with a brace and a quote must load; "{
        // not json" has a space in second place and goes on to the refusal checks, where searching
        // for an empty field always succeeds and only the path counts.
        if (c.field.empty() && c.text.front() == '{' && c.text[1] == '"') {
            EXPECT_TRUE(r.ok()) << r.error;
            continue;
        }
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.field), std::string::npos) << r.error;
    }
    const game::UpgradeTablesResult missing =
        game::LoadUpgradeTables("/nonexistent/upgrade_levels.json");
    EXPECT_NE(missing.error.find("/nonexistent/upgrade_levels.json"), std::string::npos);
}

TEST_F(BrokenFile, TuningNamesTheFieldThatIsWrong) {
    std::ifstream in(Source(game::ECONOMY_TUNING_FILE));
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The from text must match the shipped file character for character. An empty replacement
    // removes the field, and its snippet includes the trailing comma so the JSON stays well
    // formed.
    struct Case {
        std::string from, to, field;
    };
    const Case cases[] = {
        {R"("lampPrice": 30)", R"("lampPrice": "thirty")", "shop.lampPrice"},
        {R"("opacity": 50)", R"("opacity": 500)", "dynamite.opacity"},
        {R"("throwDirOffset": [0.0, 0.35, 0.0])", R"("throwDirOffset": [0.0, 0.35])",
         "dynamite.throwDirOffset"},
        {R"("placeRange": 6.0,)", "", "lamp.placeRange"},
        {R"("lightColor": [1.0, 0.78, 0.5])", R"("lightColor": [2.0, 0.78, 0.5])",
         "lamp.lightColor"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        const auto at = text.find(c.from);
        // A retuned shipped value no longer matches its snippet; the test then stops and prints
        // the snippet, since replace() at npos would throw.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        const std::string path = Write(text);
        const game::EconomyTuningResult r = game::LoadEconomyTuning(path);
        ASSERT_FALSE(r.ok()) << c.field;
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.field), std::string::npos) << r.error;
    }
}

} // namespace
