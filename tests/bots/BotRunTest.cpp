// The bots play the real game (terrain, physics, store, UI) through the program's headless
// mode, so what they reach is what a player with the same thumbs would reach.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;
    nlohmann::json report;
};

GameRun RunGame(const fs::path& saveDir, const std::string& args) {
    const fs::path reportPath = saveDir.parent_path() / (saveDir.filename().string() + ".json");
    fs::remove(reportPath);
    const std::string cmd = std::string(OREVEIN_TEST_BIN_DIR) + "/orevein --headless --data-dir " +
                            saveDir.string() + " --report " + reportPath.string() + " " + args +
                            " 2>&1";
    GameRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) {
        r.output += buf;
    }
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::ifstream in(reportPath); in) {
        r.report = nlohmann::json::parse(in, nullptr, false);
    }
    return r;
}

fs::path FreshDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("orevein-bots-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Levels bought: the drill's two rows share the shovel's saved levels, so they are left out.
int LevelSum(const nlohmann::json& report) {
    constexpr std::size_t SHOVEL_KINDS = 5;
    const auto levels = report.at("upgrade_levels").get<std::vector<int>>();
    return std::accumulate(levels.begin(), levels.begin() + SHOVEL_KINDS, 0);
}

} // namespace

TEST(BotRun, AnUnknownBotIsRefusedByName) {
    const fs::path dir = FreshDir("unknown");
    const GameRun r = RunGame(dir / "save", "--frames 2 --bot sleepwalker");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("sleepwalker"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

TEST(BotRun, TheDiggerGoesTwentyMetresDownWithinFiveMinutesAndBagsOres) {
    const fs::path dir = FreshDir("digger");
    const GameRun r = RunGame(dir / "save", "--seconds 300 --bot digger");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(r.report.is_object()) << r.output;
    EXPECT_GE(r.report.at("depth_reached").get<double>(), 20.0);
    EXPECT_GT(r.report.at("digs").get<int>(), 0);
    EXPECT_GE(r.report.at("bag").get<int>(), 1);
    // The run watch reads the player where the report does.
    EXPECT_GE(r.report.at("depth_reached").get<double>(),
              -r.report.at("player_position").at(1).get<double>() - 1e-3);
    fs::remove_all(dir);
}

// A fresh save without a bot: the levels a new player starts with.
TEST(BotRun, WithoutABotNothingIsSoldOrDug) {
    const fs::path dir = FreshDir("idle");
    const GameRun r = RunGame(dir / "save", "--seconds 30");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report.at("sales").get<int>(), 0);
    EXPECT_EQ(r.report.at("digs").get<int>(), 0);
    EXPECT_LT(r.report.at("depth_reached").get<double>(), 1.0);
    fs::remove_all(dir);
}

// The whole loop on a fresh save: the tutorial's first sale, then trips down fresh shafts,
// sales and upgrades; a restart on the same data folder finds the same money, bag and levels.
TEST(BotRun, TheLoopSellsThreeTimesBuysTwoLevelsAndARestartKeepsIt) {
    const fs::path dir = FreshDir("loop");
    const GameRun fresh = RunGame(dir / "fresh", "--seconds 30");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
    const GameRun r = RunGame(dir / "save", "--seconds 900 --bot loop");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(r.report.is_object()) << r.output;
    EXPECT_GE(r.report.at("sales").get<int>(), 3);
    // The first sale was the tutorial's: the bot followed its steps as a new player would.
    EXPECT_TRUE(r.report.at("done_tutor").get<bool>());
    EXPECT_GE(LevelSum(r.report) - LevelSum(fresh.report), 2);

    const GameRun again = RunGame(dir / "save", "--seconds 30");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    for (const char* key : {"money", "bag", "upgrade_levels", "bag_capacity"}) {
        EXPECT_EQ(again.report.at(key), r.report.at(key)) << key;
    }
    fs::remove_all(dir);
}
