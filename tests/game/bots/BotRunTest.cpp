// The bots play the real game (terrain, physics, store, UI) through the program's headless
// mode, so what they reach is what a player with the same thumbs would reach.
#include "support/ProgramRunner.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ProgramResult;
using testsupport::TempDir;

// The program headless on `saveDir`, its report beside it (<saveDir>.json).
ProgramResult RunGame(const fs::path& saveDir, std::vector<std::string> args) {
    testsupport::ProgramSettings run;
    run.program = testsupport::BuiltProgram("orevein");
    run.report = saveDir.parent_path() / (saveDir.filename().string() + ".json");
    run.args = {"--headless", "--data-dir", saveDir.string(), "--report", run.report.string()};
    run.args.insert(run.args.end(), args.begin(), args.end());
    return testsupport::RunProgram(std::move(run));
}

// Levels bought: the drill's two rows share the shovel's saved levels, so they are left out.
int LevelSum(const nlohmann::json& report) {
    constexpr std::size_t SHOVEL_KINDS = 5;
    const auto levels = report.at("upgrade_levels").get<std::vector<int>>();
    return std::accumulate(levels.begin(), levels.begin() + SHOVEL_KINDS, 0);
}

// Edits the saved battery as a player's refill would leave it (100 units; the game caps it
// at the upgraded maximum).
void FillTheBattery(const fs::path& saveFile) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(saveFile.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, "UPDATE kv SET value = 100.0 WHERE key = 'user_energy'", nullptr,
                           nullptr, &error),
              SQLITE_OK)
        << (error != nullptr ? error : "");
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_free(error);
    sqlite3_close(db);
}

} // namespace

TEST(BotRun, AnUnknownBotIsRefusedByName) {
    const TempDir dir{"bots-unknown"};
    const ProgramResult r = RunGame(dir / "save", {"--frames", "2", "--bot", "sleepwalker"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("sleepwalker"), std::string::npos) << r.output;
}

// Headless runs are deterministic, so a fresh save gives one game: the figures below are what
// the bots make of it with today's tuning (README, "Headless mode"). A change of tuning, level
// or bot that moves them should move the README's figures with them.
TEST(BotRun, TheDiggersFiveMinutesEndDeepWithAFullBag) {
    const TempDir dir{"bots-digger"};
    const ProgramResult r = RunGame(dir / "save", {"--seconds", "300", "--bot", "digger"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(r.report.is_object()) << r.output;
    EXPECT_NEAR(r.report.at("depth_reached").get<double>(), 55.81, 0.01);
    EXPECT_EQ(r.report.at("digs").get<int>(), 100);
    EXPECT_EQ(r.report.at("ores_collected").get<int>(), 10);
    EXPECT_EQ(r.report.at("bag").get<int>(), 10) << "the bag is not full";
    EXPECT_EQ(r.report.at("bag_capacity").get<int>(), 10);
    // The run watch reads the player where the report does.
    EXPECT_GE(r.report.at("depth_reached").get<double>(),
              -r.report.at("player_position").at(1).get<double>() - 1e-3);
}

// A fresh save without a bot: the levels a new player starts with.
TEST(BotRun, WithoutABotNothingIsSoldOrDug) {
    const TempDir dir{"bots-idle"};
    const ProgramResult r = RunGame(dir / "save", {"--seconds", "30"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report.at("sales").get<int>(), 0);
    EXPECT_EQ(r.report.at("digs").get<int>(), 0);
    EXPECT_LT(r.report.at("depth_reached").get<double>(), 1.0);
}

// The whole loop on a fresh save: the tutorial's first sale, then trips down fresh shafts,
// sales and upgrades; a restart on the same data folder finds the same money, bag and levels,
// and the bot plays on from there.
TEST(BotRun, TheLoopsFifteenMinutesSellAndBuyLevelsAndARestartKeepsThem) {
    const TempDir dir{"bots-loop"};
    const ProgramResult fresh = RunGame(dir / "fresh", {"--seconds", "30"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
    const ProgramResult r = RunGame(dir / "save", {"--seconds", "900", "--bot", "loop"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(r.report.is_object()) << r.output;
    EXPECT_EQ(r.report.at("sales").get<int>(), 17);
    EXPECT_EQ(r.report.at("money_earned").get<int>(), 1547);
    EXPECT_EQ(r.report.at("digs").get<int>(), 517);
    // The first sale was the tutorial's: the bot followed its steps as a new player would.
    EXPECT_TRUE(r.report.at("done_tutor").get<bool>());
    EXPECT_EQ(LevelSum(r.report) - LevelSum(fresh.report), 13);

    const ProgramResult again = RunGame(dir / "save", {"--seconds", "30"});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    for (const char* key : {"money", "bag", "upgrade_levels", "bag_capacity"}) {
        EXPECT_EQ(again.report.at(key), r.report.at(key)) << key;
    }

    // On a save whose tutorial is done the bot plays on: it digs, sells and earns again. The
    // battery is filled first: a game may end on an empty battery and too little money for
    // the refill, which only a rewarded video (never filled in a headless run) gets out of.
    FillTheBattery(dir / "save" / "save.db");
    const ProgramResult onward = RunGame(dir / "save", {"--seconds", "300", "--bot", "loop"});
    ASSERT_EQ(onward.exitCode, 0) << onward.output;
    EXPECT_TRUE(onward.report.at("done_tutor").get<bool>());
    EXPECT_GT(onward.report.at("digs").get<int>(), 0)
        << "the first run ended with battery " << r.report.at("battery") << " and money "
        << r.report.at("money");
    EXPECT_GE(onward.report.at("sales").get<int>(), 1);
    EXPECT_GT(onward.report.at("money_earned").get<int>(), 0);
}

namespace {

std::string StoredText(const fs::path& saveFile, const char* key) {
    sqlite3* db = nullptr;
    std::string value = "missing";
    if (sqlite3_open(saveFile.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return value;
    }
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &query, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(query) == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return value;
}

} // namespace

// On a fresh save the explorer follows the cave detector to the shallow cave and opens its
// chest; in the next game that chest is gone (the explorer finds nothing to open where it
// stood) and its money is still there.
TEST(BotRun, TheExplorerOpensACaveChestAndARestartKeepsItsMoneyWithoutTheChest) {
    const TempDir dir{"bots-explorer"};
    const ProgramResult fresh = RunGame(dir / "fresh", {"--seconds", "5"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
    const int startMoney = fresh.report.at("money").get<int>();

    const ProgramResult r = RunGame(dir / "save", {"--seconds", "900", "--bot", "explorer"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(r.report.is_object()) << r.output;
    EXPECT_EQ(r.report.at("chests_opened").get<int>(), 1);
    EXPECT_EQ(r.report.at("sales").get<int>(), 0) << "the money must come from the chest";
    const int money = r.report.at("money").get<int>();
    EXPECT_GT(money, startMoney) << "the reward popup was not taken";
    EXPECT_GE(r.report.at("dynamite").get<int>(), 1);
    const std::string flags = StoredText(dir / "save" / "save.db", "chest");
    ASSERT_EQ(flags.size(), 3u) << flags;
    EXPECT_EQ(std::count(flags.begin(), flags.end(), '1'), 1) << flags;

    const ProgramResult again = RunGame(dir / "save", {"--seconds", "300", "--bot", "explorer"});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.report.at("chests_opened").get<int>(), 0);
    EXPECT_GE(again.report.at("money").get<int>(), money);
    EXPECT_EQ(StoredText(dir / "save" / "save.db", "chest"), flags);
}
