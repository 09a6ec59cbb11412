#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode;
    std::string output;
};

// Runs the game binary with `args`, capturing standard output and error.
Result RunGame(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + std::string(OREVEIN_TEST_BIN_DIR) + "/orevein " + args + " 2>&1";
    Result r{-1, {}};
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
    return r;
}

fs::path TempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("orevein-app-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace

TEST(HeadlessCommand, WritesTheReportWithFrameStatistics) {
    const fs::path dir = TempDir("report");
    const fs::path report = dir / "r.json";
    const Result r = RunGame("--headless --frames 10 --data-dir " + (dir / "save").string() + " --report " + report.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(report);
    const auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json.at("frames"), 10);
    EXPECT_NEAR(json.at("seconds").get<double>(), 10.0 / 60.0, 1e-9);
    for (const char* key : {"mean", "p50", "p99", "max"}) {
        EXPECT_GE(json.at("frame_ms").at(key).get<double>(), 0.0) << key;
    }
    EXPECT_LE(json["frame_ms"]["p50"].get<double>(), json["frame_ms"]["max"].get<double>());
    fs::remove_all(dir);
}

TEST(HeadlessCommand, SecondsBecomeFramesOfTheFixedStep) {
    const fs::path dir = TempDir("seconds");
    const Result r = RunGame("--headless --seconds 2 --data-dir " + dir.string() + " --report " + (dir / "r.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir / "r.json");
    EXPECT_EQ(nlohmann::json::parse(in).at("frames"), 120);
    fs::remove_all(dir);
}

struct BadInput {
    const char* args;
    const char* message;
};

class HeadlessBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(HeadlessBadInput, FailsWithOneClearMessage) {
    const Result r = RunGame(GetParam().args);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessBadInput,
    ::testing::Values(BadInput{"--headless --bogus", "--bogus"},
                      BadInput{"--headless --frames -3", "--frames"},
                      BadInput{"--headless --frames 1 --data-dir /proc/orevein/none", "cannot create the data directory"}));

TEST(HeadlessCommand, MalformedLocaleFileIsNamedAndTheGameStillRuns) {
    const fs::path dir = TempDir("locale");
    fs::copy(fs::path(OREVEIN_TEST_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);
    {
        std::ofstream broken(dir / "data" / "locale" / "French.json", std::ios::trunc);
        broken << "{\"Low battery\": ";
    }
    const Result r = RunGame("--headless --frames 2 --data-dir " + (dir / "save").string(),
                             "OREVEIN_ASSETS_DIR=" + (dir / "data").string() + " ");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("French.json"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

TEST(HeadlessCommand, DamagedSaveIsMovedAsideAndTheGameStartsFresh) {
    const fs::path dir = TempDir("damaged");
    {
        std::ofstream junk(dir / "save.db", std::ios::binary);
        junk << "this is not a database, just some bytes that a crash might leave behind";
    }
    const Result r = RunGame("--headless --frames 2 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("moved to"), std::string::npos) << r.output;
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        aside += entry.path().filename().string().starts_with("save.db.damaged") ? 1 : 0;
    }
    EXPECT_EQ(aside, 1);
    fs::remove_all(dir);
}

// The real start: the start-up scene loads the game scene under its loading screen, which
// lifts after the ten-tick wait and the bar's three seconds.
TEST(HeadlessCommand, RunsTheGameSceneAndReportsThePlayerAndTheRunCounters) {
    const fs::path dir = TempDir("game");
    const fs::path report = dir / "r.json";
    const Result r = RunGame("--headless --seconds 14 --data-dir " + (dir / "save").string() + " --report " +
                             report.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(report);
    const auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json.at("scene"), "Game");
    EXPECT_TRUE(json.at("loading_done").get<bool>());
    EXPECT_GT(json.at("object_count").get<int>(), 5);
    // A fresh save: the saved defaults.
    EXPECT_EQ(json.at("money"), 10);
    EXPECT_EQ(json.at("bag"), 0);
    EXPECT_EQ(json.at("lamps"), 0);
    EXPECT_EQ(json.at("dynamite"), 0);
    EXPECT_DOUBLE_EQ(json.at("health").get<double>(), 100.0);
    EXPECT_DOUBLE_EQ(json.at("battery").get<double>(), 100.0);
    // The player stands on the surface at its start: the ground's colliders hold it.
    ASSERT_TRUE(json.at("player_position").is_array()) << json.dump();
    EXPECT_NEAR(json.at("player_position")[1].get<double>(), 0.0, 0.6);
    EXPECT_EQ(json.at("bag_capacity"), 10);
    for (const char* key : {"digs", "digs_refused", "ores_spawned", "ores_loose", "ores_collected", "chunks_unlocked",
                            "deaths", "money_earned", "money_spent", "ores_sold", "lamps_placed", "dynamite_thrown",
                            "sales"}) {
        ASSERT_TRUE(json.contains(key)) << key;
        EXPECT_TRUE(json.at(key).is_number_integer()) << key;
    }
    for (const char* key : {"fall_damage_taken", "jetpack_seconds", "depth_reached"}) {
        ASSERT_TRUE(json.contains(key)) << key;
        EXPECT_TRUE(json.at(key).is_number()) << key;
    }
    for (const char* key : {"done_tutor", "done_energy"}) {
        ASSERT_TRUE(json.contains(key)) << key;
        EXPECT_FALSE(json.at(key).get<bool>()) << key; // a fresh save, 14 s in
    }
    ASSERT_TRUE(json.contains("tutorial_step"));
    EXPECT_EQ(json.at("tool"), "shovel");
    EXPECT_EQ(json.at("upgrade_levels").size(), 7u);
    fs::remove_all(dir);
}

TEST(HeadlessCommand, TheLoadingScreenIsStillUpAfterThreeSeconds) {
    const fs::path dir = TempDir("loading");
    const Result r = RunGame("--headless --seconds 3 --data-dir " + (dir / "save").string() + " --report " +
                             (dir / "r.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir / "r.json");
    const auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json.at("scene"), "Game"); // it starts underneath, one tick after launch
    EXPECT_FALSE(json.at("loading_done").get<bool>());
    fs::remove_all(dir);
}

struct BrokenData {
    const char* file;    // under data/
    const char* content; // what it is replaced with; null: deleted
    const char* message; // in the output
};

class HeadlessBrokenData : public ::testing::TestWithParam<BrokenData> {};

TEST_P(HeadlessBrokenData, StopsTheStartNamingTheFileAndTheField) {
    const BrokenData& c = GetParam();
    const fs::path dir = TempDir("broken");
    fs::copy(fs::path(OREVEIN_TEST_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);
    if (c.content == nullptr) {
        fs::remove(dir / "data" / c.file);
    } else {
        std::ofstream(dir / "data" / c.file, std::ios::trunc) << c.content;
    }
    const Result r = RunGame("--headless --frames 2 --data-dir " + (dir / "save").string() + " --report " +
                                 (dir / "r.json").string(),
                             "OREVEIN_ASSETS_DIR=" + (dir / "data").string() + " ");
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "r.json"));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HeadlessBrokenData,
    ::testing::Values(BrokenData{"level/layout.json", nullptr, "expected a readable file"},
                      BrokenData{"level/layout.json", R"({"initial_dig_position": [1, 2, 3]})", "first_dig_marker"},
                      BrokenData{"tuning/game_state.json", R"({"save_interval_seconds": "often"})",
                                 "save_interval_seconds"},
                      BrokenData{"tuning/game_state.json", "{", "expected valid JSON"}));
