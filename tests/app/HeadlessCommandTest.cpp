/*
 * Runs the built game as a separate program and judges it from outside, by its exit code, its
 * printed output, the JSON report and the files it leaves in the data folder. Each run gets its
 * folders from a temporary directory, so no test sees another's save. Tests that need broken game
 * data copy the data tree, damage the copy and point the game at it through OREVEIN_ASSETS_DIR.
 * Most tests check the exit code before they read the report, because a run that failed may have
 * written none.
 */
#include "support/ProgramRunner.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ProgramResult;
using testsupport::TempDir;

// The game binary with `args` (and `env` over the test's environment), standard output and
// error read together; with `report`, that file is read back as the run's report.
ProgramResult RunGame(std::vector<std::string> args, std::vector<std::string> env = {},
                      const fs::path& report = {}) {
    testsupport::ProgramSettings run;
    run.program = testsupport::BuiltProgram("orevein");
    run.args = std::move(args);
    run.setEnv = std::move(env);
    run.report = report;
    return testsupport::RunProgram(std::move(run));
}

} // namespace

// A short run with a known frame count, so the simulated time can be checked exactly while the
// measured frame times are only checked for sanity.
TEST(HeadlessCommand, WritesTheReportWithFrameStatistics) {
    const TempDir dir{"app-report"};
    const fs::path report = dir / "r.json";
    const ProgramResult r = RunGame({"--headless", "--frames", "10", "--data-dir",
                                     (dir / "save").string(), "--report", report.string()},
                                    {}, report);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json& json = r.report;
    EXPECT_EQ(json.at("frames"), 10);
    // The fixed step is a sixtieth of a second, so 10 frames are about 0.1667 s of game time
    // however long the machine took.
    EXPECT_NEAR(json.at("seconds").get<double>(), 10.0 / 60.0, 1e-9);
    for (const char* key : {"mean", "p50", "p99", "max"}) {
        EXPECT_GE(json.at("frame_ms").at(key).get<double>(), 0.0) << key;
    }
    // Frame times depend on the machine, so only their order is checked: the median can't exceed
    // the maximum.
    EXPECT_LE(json["frame_ms"]["p50"].get<double>(), json["frame_ms"]["max"].get<double>());
}

// A length given in seconds is turned into whole frames: 2 s at 60 frames a second is 120.
TEST(HeadlessCommand, SecondsBecomeFramesOfTheFixedStep) {
    const TempDir dir{"app-seconds"};
    const ProgramResult r = RunGame({"--headless", "--seconds", "2", "--data-dir",
                                     dir.Path().string(), "--report", (dir / "r.json").string()},
                                    {}, dir / "r.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report.at("frames"), 120);
}

// One command line the game must reject, and a piece of text its output must contain.
struct BadInput {
    std::vector<std::string> args;
    const char* message;
};

class HeadlessBadInput : public ::testing::TestWithParam<BadInput> {};

// Only a non-zero exit code is required here, since the cases fail at different points: two on the
// options themselves, one when the data folder is made.
TEST_P(HeadlessBadInput, FailsWithOneClearMessage) {
    const ProgramResult r = RunGame(GetParam().args);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

// An unknown option, a negative frame count, and a folder under /proc, where Linux lets no
// ordinary directory be created. The first two messages must repeat the offending option's name.
INSTANTIATE_TEST_SUITE_P(Cases, HeadlessBadInput,
                         ::testing::Values(BadInput{{"--headless", "--bogus"}, "--bogus"},
                                           BadInput{{"--headless", "--frames", "-3"}, "--frames"},
                                           BadInput{{"--headless", "--frames", "1", "--data-dir",
                                                     "/proc/orevein/none"},
                                                    "cannot create the data directory"}));

// Refused before anything runs: the save folder the run would use is never made.
TEST(HeadlessCommand, AnUnusableValueStopsTheStartWithExitTwo) {
    // The save path is a child that does not exist yet, so its absence afterwards shows that the
    // run stopped before making it.
    const TempDir dir{"app-refused"};
    const fs::path save = dir / "save";
    // Standard number parsing accepts "nan" as a floating-point value, so a check that the text is
    // numeric would not be enough to refuse it.
    const ProgramResult r =
        RunGame({"--headless", "--seconds", "nan", "--data-dir", save.string()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--seconds"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(save));
}

// The save folder is new, which makes this a first launch. The choice must show up in both the log
// and the report, and the lower-case option value comes back as the language's display name.
TEST(HeadlessCommand, AFirstLaunchNamesItsLanguageInTheLogAndTheReport) {
    const TempDir dir{"app-language"};
    const fs::path report = dir / "r.json";
    const std::vector<std::string> args{"--headless",
                                        "--frames",
                                        "30",
                                        "--language",
                                        "german",
                                        "--data-dir",
                                        (dir / "save").string(),
                                        "--report",
                                        report.string()};
    const ProgramResult first = RunGame(args, {}, report);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("first launch: the language is German (from --language)"),
              std::string::npos)
        << first.output;
    EXPECT_EQ(first.report.at("first_launch"), true);
    EXPECT_EQ(first.report.at("first_launch_language"), "German");
}

// A broken translation is survivable, unlike broken tuning or level data: the run must finish with
// exit code 0 and still name the bad file in its output.
TEST(HeadlessCommand, MalformedLocaleFileIsNamedAndTheGameStillRuns) {
    const TempDir dir{"app-locale"};
    fs::copy(fs::path(OREVEIN_TEST_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);
    {
        // The inner scope closes the stream, so the cut-off JSON is on disk before the game
        // starts.
        std::ofstream broken(dir / "data" / "locale" / "French.json", std::ios::trunc);
        broken << "{\"Low battery\": ";
    }
    // The environment variable makes the game read the damaged copy, and the source tree stays
    // untouched.
    const ProgramResult r =
        RunGame({"--headless", "--frames", "2", "--data-dir", (dir / "save").string()},
                {"OREVEIN_ASSETS_DIR=" + (dir / "data").string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("French.json"), std::string::npos) << r.output;
}

// A shaft down through the rare finds' floors: the detector reports them as the loop bot
// digs past (the finds stay buried beside its shaft, so none is picked up).
TEST(HeadlessCommand, TheRareFindDetectorReportsFindsAlongTheLoopBotsShaft) {
    const TempDir dir{"app-rare"};
    const fs::path report = dir / "r.json";
    // Fifteen minutes of game time, 900 * 60 = 54000 frames, give the bot time to dig below the 20
    // units of depth asserted further down.
    const ProgramResult r =
        RunGame({"--headless", "--bot", "loop", "--seconds", "900", "--data-dir",
                 (dir / "save").string(), "--report", report.string()},
                {}, report);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_GT(r.report.at("depth_reached").get<double>(), 20.0);
    EXPECT_GE(r.report.at("rare_detected").get<int>(), 1) << r.report.dump();
    EXPECT_GE(r.report.at("coins_found").get<int>(), 0);
}

// A broken rare-find file stops the start before anything runs, naming the file and field.
TEST(HeadlessCommand, ABrokenRareFindFileStopsTheStartNamingTheField) {
    // One edit to a data file: the first occurrence of `from` becomes `to`, and the output must
    // contain `named`.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* named;
    };
    // An unknown coin type, a map entry with the wrong prefix and a negative range. The first two
    // replace the first match in their file, which is why the expected paths carry index 0.
    const std::vector<Case> cases = {
        {"assets/rare_finds.json", "\"type\": \"coin_small\"", "\"type\": \"coin_ruby\"",
         "rare_finds.json: coinBands[0].rareRatio[0].type"},
        {"generated/rare_map.json", "[\"coin_", "[\"gem_", "rare_map.json: coins[0][0]"},
        {"tuning/finds.json", "\"detectorRange\": 9", "\"detectorRange\": -9",
         "finds.json: detectorRange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Every case gets its own copy of the data, so one case's damage can't be what stops the
        // next.
        const TempDir dir{"app-rare-broken"};
        fs::copy(fs::path(OREVEIN_TEST_SOURCE_DIR) / "data", dir / "data",
                 fs::copy_options::recursive);
        const fs::path path = dir / "data" / c.file;
        std::string text;
        {
            std::ifstream in(path);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const auto at = text.find(c.from);
        // If the data file is reworded and the text no longer occurs, the test stops here;
        // replacing at npos would throw instead.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        {
            // The stream has to be closed before the game is started, or part of the text could
            // still be in its buffer.
            std::ofstream out(path, std::ios::trunc);
            out << text;
        }
        const ProgramResult r =
            RunGame({"--headless", "--frames", "2", "--data-dir", (dir / "save").string()},
                    {"OREVEIN_ASSETS_DIR=" + (dir / "data").string()});
        // Broken data ends with exit code 3, apart from the 2 that a refused option value gives.
        EXPECT_EQ(r.exitCode, 3) << r.output;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
    }
}

// An unreadable save must not block the start: it is kept under another name and the game carries
// on with a new one.
TEST(HeadlessCommand, DamagedSaveIsMovedAsideAndTheGameStartsFresh) {
    const TempDir dir{"app-damaged"};
    {
        // The data folder is the temporary directory itself here, so this file sits exactly where
        // the game looks for its save.
        std::ofstream junk(dir / "save.db", std::ios::binary);
        junk << "this is not a database, just some bytes that a crash might leave behind";
    }
    const ProgramResult r =
        RunGame({"--headless", "--frames", "2", "--data-dir", dir.Path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("moved to"), std::string::npos) << r.output;
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        // Matching by prefix leaves the game free to add any suffix to the name of the set-aside
        // file.
        aside += entry.path().filename().string().starts_with("save.db.damaged") ? 1 : 0;
    }
    // Exactly one: none would mean the damaged save was lost, two that it was moved more than
    // once.
    EXPECT_EQ(aside, 1);
}

// The real start: the start-up scene loads the game scene under its loading screen, which
// lifts after the ten-tick wait and the bar's three seconds.
TEST(HeadlessCommand, RunsTheGameSceneAndReportsThePlayerAndTheRunCounters) {
    const TempDir dir{"app-game"};
    const fs::path report = dir / "r.json";
    // At 14 s the loading screen has lifted with time to spare, so the report describes the
    // running game scene.
    const ProgramResult r = RunGame({"--headless", "--seconds", "14", "--data-dir",
                                     (dir / "save").string(), "--report", report.string()},
                                    {}, report);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json& json = r.report;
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
    // Element 1 is the height. A player who fell through the ground would be far below the 0.6
    // tolerance by now.
    EXPECT_NEAR(json.at("player_position")[1].get<double>(), 0.0, 0.6);
    EXPECT_EQ(json.at("bag_capacity"), 10);
    // These counters must be present and whole numbers, but their values are left open. Presence
    // is asserted first, so a missing key is reported by name rather than as an exception from
    // at().
    for (const char* key :
         {"digs", "digs_refused", "ores_spawned", "ores_loose", "ores_collected", "chunks_unlocked",
          "deaths", "money_earned", "money_spent", "ores_sold", "lamps_placed", "dynamite_thrown",
          "sales", "coins_found", "powerups_found", "powerups_started", "rare_detected"}) {
        ASSERT_TRUE(json.contains(key)) << key;
        EXPECT_TRUE(json.at(key).is_number_integer()) << key;
    }
    // These build up in fractions, so any JSON number is accepted.
    for (const char* key : {"fall_damage_taken", "jetpack_seconds", "depth_reached"}) {
        ASSERT_TRUE(json.contains(key)) << key;
        EXPECT_TRUE(json.at(key).is_number()) << key;
    }
    for (const char* key : {"done_tutor", "done_energy"}) {
        ASSERT_TRUE(json.contains(key)) << key;
        EXPECT_FALSE(json.at(key).get<bool>()) << key; // a fresh save, 14 s in
    }
    // Only the field's presence matters here; the step reached is not fixed by this test.
    ASSERT_TRUE(json.contains("tutorial_step"));
    EXPECT_EQ(json.at("tool"), "shovel");
    EXPECT_EQ(json.at("upgrade_levels").size(), 7u);
}

// The counterpart of the 14-second run: the bar alone needs three seconds and the ten-tick wait
// comes on top, so at 3 s the screen must still be up.
TEST(HeadlessCommand, TheLoadingScreenIsStillUpAfterThreeSeconds) {
    const TempDir dir{"app-loading"};
    const ProgramResult r =
        RunGame({"--headless", "--seconds", "3", "--data-dir", (dir / "save").string(), "--report",
                 (dir / "r.json").string()},
                {}, dir / "r.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json& json = r.report;
    EXPECT_EQ(json.at("scene"), "Game"); // it starts underneath, one tick after launch
    EXPECT_FALSE(json.at("loading_done").get<bool>());
}

// One way to spoil a required data file, with the text that must then appear in the output.
struct BrokenData {
    const char* file;    // under data/
    const char* content; // what it is replaced with; null: deleted
    const char* message; // in the output
};

class HeadlessBrokenData : public ::testing::TestWithParam<BrokenData> {};

// Required data has no fallback: the start must fail, name both the file and the problem, and
// leave no report behind.
TEST_P(HeadlessBrokenData, StopsTheStartNamingTheFileAndTheField) {
    const BrokenData& c = GetParam();
    const TempDir dir{"app-broken"};
    fs::copy(fs::path(OREVEIN_TEST_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);
    if (c.content == nullptr) {
        fs::remove(dir / "data" / c.file);
    } else {
        // The temporary stream is destroyed at the end of this statement, so the new content is
        // written out before the game runs.
        std::ofstream(dir / "data" / c.file, std::ios::trunc) << c.content;
    }
    const ProgramResult r =
        RunGame({"--headless", "--frames", "2", "--data-dir", (dir / "save").string(), "--report",
                 (dir / "r.json").string()},
                {"OREVEIN_ASSETS_DIR=" + (dir / "data").string()});
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    // A report was asked for, so its absence shows that the game stopped before finishing a run.
    EXPECT_FALSE(fs::exists(dir / "r.json"));
}

// In order: the file is missing, a required key is missing from valid JSON, a number is given as
// text, and the JSON itself is cut short.
INSTANTIATE_TEST_SUITE_P(
    Files, HeadlessBrokenData,
    ::testing::Values(BrokenData{"level/layout.json", nullptr, "expected a readable file"},
                      BrokenData{"level/layout.json", R"({"initial_dig_position": [1, 2, 3]})",
                                 "first_dig_marker"},
                      BrokenData{"tuning/game_state.json", R"({"save_interval_seconds": "often"})",
                                 "save_interval_seconds"},
                      BrokenData{"tuning/game_state.json", "{", "expected valid JSON"}));

// Advertising in the report: off by default headless; on the simulated networks with
// --ads sim, where the fill rate decides whether anything is shown and paid, and every paid
// impression leaves one "ad_impression" line in the analytics file.
TEST(HeadlessCommand, ReportsWhatTheAdsDidOnTheSimulatedNetworks) {
    // One set of advertising options, and whether a paid banner is expected from it.
    struct Case {
        const char* name;
        std::vector<std::string> ads;
        bool paid; // the banner was shown and paid for
    };
    // A fill of 1 must lead to a paid banner and a fill of 0 to none; with no ads options at all
    // nothing may be shown either.
    const Case cases[] = {
        {"default", {}, false},
        {"full", {"--ads", "sim", "--ads-fill", "1"}, true},
        {"empty", {"--ads", "sim", "--ads-fill", "0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir{std::string("app-ads-") + c.name};
        const fs::path report = dir / "r.json";
        std::vector<std::string> args = {
            "--headless", "--seconds",    "40", "--data-dir", (dir / "save").string(),
            "--report",   report.string()};
        args.insert(args.end(), c.ads.begin(), c.ads.end());
        // The consent region is the same for all cases, so only the ads options differ between
        // them.
        const ProgramResult r = RunGame(args, {"OREVEIN_CONSENT_REGION=US"}, report);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const nlohmann::json& json = r.report;
        const nlohmann::json& shown = json.at("ads_shown");
        // Summed over all five formats, to be compared with the number of revenue events in the
        // analytics file.
        int impressions = 0;
        for (const char* format : {"interstitial", "rewarded", "banner", "mrec", "app_open"}) {
            ASSERT_TRUE(shown.contains(format)) << format;
            impressions += shown.at(format).get<int>();
        }
        // The comparison runs both ways: a banner must appear when one is expected and must not
        // when it isn't.
        EXPECT_EQ(shown.at("banner").get<int>() > 0, c.paid) << json.dump();
        EXPECT_EQ(json.at("ad_revenue").get<double>() > 0.0, c.paid);
        EXPECT_EQ(json.at("ads_failed"), 0) << "no rewarded or interstitial was asked for";
        EXPECT_EQ(json.at("rewards_granted"), 0);

        int revenueEvents = 0;
        int loadFailures = 0;
        // The analytics file holds one JSON object per line, so it is parsed line by line, and a
        // damaged line throws and fails the test.
        std::ifstream lines(dir / "save" / "analytics.jsonl");
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            // Lines without an "event" key fall back to an empty name and count towards neither
            // total.
            revenueEvents += event.value("event", "") == "ad_impression" ? 1 : 0;
            loadFailures += event.value("event", "") == "ads_inter_load_fail" ? 1 : 0;
        }
        // Holds for the unpaid cases too, where both sides must be 0.
        EXPECT_EQ(revenueEvents, impressions);
        // Building a std::string compares the characters of the name, not two pointers. Load
        // failures must occur in the "empty" case and in no other.
        EXPECT_EQ(loadFailures > 0, c.name == std::string("empty"))
            << "an empty network fails its loads and retries them";
    }
}

// An unknown mode is treated like any other bad option value: exit code 2 and a message that names
// the option.
TEST(HeadlessCommand, RefusesAnAdsModeItDoesNotKnow) {
    const ProgramResult r = RunGame({"--headless", "--ads", "live"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--ads"), std::string::npos) << r.output;
}

// The start-up shows an app-open ad from the third start of a save on, once one has loaded.
TEST(HeadlessCommand, TheAppOpenAdComesAtTheThirdStart) {
    // One directory serves all three passes, so the save carries its count of starts from one run
    // to the next.
    const TempDir dir{"app-ads-open"};
    const fs::path report = dir / "r.json";
    // The expected number of app-open ads at the first, second and third start. Full fill makes
    // sure that an ad can load in time for the third.
    for (const int expected : {0, 0, 1}) {
        const ProgramResult r =
            RunGame({"--headless", "--seconds", "20", "--ads", "sim", "--ads-fill", "1",
                     "--data-dir", (dir / "save").string(), "--report", report.string()},
                    {"OREVEIN_CONSENT_REGION=US"}, report);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.report.at("ads_shown").at("app_open"), expected) << r.report.dump();
        // The loading screen must lift in every pass, including the one that shows the ad.
        EXPECT_TRUE(r.report.at("loading_done").get<bool>());
    }
}
