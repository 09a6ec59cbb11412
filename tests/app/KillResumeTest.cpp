// The game killed outright (SIGKILL) while the loop bot plays, then started again on the same
// folder: the save must load without complaint and hold the last state the killed process
// had on disk, which is at most one save interval old.
//
// The killed run prints a line after every frame that leaves the save file holding new
// progress (--print-saves); the test kills it as soon as it has read a line from the middle
// of the loop, so the restart must bring back that line's state or one printed after it.
#include "support/ProgramRunner.h"
#include "support/SaveLine.h"
#include "support/TempDir.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ParseSaveLine;
using testsupport::SaveLine;

testsupport::ProgramSettings Game(std::vector<std::string> args) {
    testsupport::ProgramSettings run;
    run.program = testsupport::BuiltProgram("orevein");
    run.args = std::move(args);
    run.errorsIntoOutput = false;
    return run;
}

double SaveIntervalSeconds() {
    std::ifstream in(fs::path(OREVEIN_TEST_SOURCE_DIR) / "data" / "tuning" / "game_state.json");
    return nlohmann::json::parse(in).at("save_interval_seconds").get<double>();
}

} // namespace

TEST(SaveLine, ParsesTheFieldsAndRefusesOtherOutput) {
    const auto s = ParseSaveLine("saved t=61.317 saves=3 money=14 bag=2 levels=0,1,0,0,0,0,2\n");
    ASSERT_TRUE(s.has_value());
    EXPECT_DOUBLE_EQ(s->t, 61.317);
    EXPECT_EQ(s->saves, 3);
    EXPECT_EQ(s->money, 14);
    EXPECT_EQ(s->bag, 2);
    EXPECT_EQ(s->levels, (std::vector<int>{0, 1, 0, 0, 0, 0, 2}));
    EXPECT_FALSE(ParseSaveLine("[info] audio: silent\n").has_value());
    EXPECT_FALSE(ParseSaveLine("saved t=1 money=2\n").has_value());
}

TEST(KillResume, AKilledLoopLosesAtMostTheLastSaveIntervalAndTheSaveStillLoads) {
    const testsupport::TempDir dir{"kill"};
    const fs::path save = dir / "save";
    const double interval = SaveIntervalSeconds();

    // The start's save, then two more (the interval's or a sale's): the bot is well into its
    // loop, past a dig, a climb and usually a sale.
    constexpr int KILL_AFTER_SAVES = 3;
    testsupport::ProgramRunner game{Game({"--headless", "--bot", "loop", "--seconds", "900",
                                          "--data-dir", save.string(), "--print-saves"})};
    ASSERT_TRUE(game.Start()) << game.Finish().output;
    std::vector<SaveLine> lines;
    while (const auto text = game.NextLine()) {
        if (const auto s = ParseSaveLine(*text)) {
            lines.push_back(*s);
            if (s->saves >= KILL_AFTER_SAVES) {
                ASSERT_TRUE(game.Signal(SIGKILL));
                break;
            }
        }
    }
    ASSERT_FALSE(lines.empty()) << game.errorsSoFar();
    ASSERT_GE(lines.back().saves, KILL_AFTER_SAVES) << "the run ended before its saves";
    const std::size_t seenBeforeKill = lines.size();
    // Lines printed between the read and the kill are still in the pipe.
    while (const auto text = game.NextLine()) {
        if (const auto s = ParseSaveLine(*text)) {
            lines.push_back(*s);
        }
    }
    const testsupport::ProgramResult killed = game.Finish();
    ASSERT_TRUE(killed.signal == SIGKILL && !killed.timedOut)
        << "exit " << killed.exitCode << ", signal " << killed.signal;

    // Every save of the game reached the disk in the frame it happened: lines with a new
    // save came at most one interval (and a frame) apart.
    double lastSaveAt = lines.front().t;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].saves > lines[i - 1].saves) {
            EXPECT_LE(lines[i].t - lastSaveAt, interval + 0.05) << "line " << i;
            lastSaveAt = lines[i].t;
        }
    }

    // Started again with the same bot: the game reads back the save, and play goes on from it.
    const fs::path report = dir / "again.json";
    testsupport::ProgramSettings againRun =
        Game({"--headless", "--bot", "loop", "--seconds", "240", "--data-dir", save.string(),
              "--report", report.string(), "--print-saves"});
    againRun.report = report;
    const testsupport::ProgramResult again = testsupport::RunProgram(std::move(againRun));
    const std::string& errors = again.errors;
    ASSERT_EQ(again.exitCode, 0) << errors;
    for (const char* complaint : {"saved ground", "cannot be used", "moved to",
                                  "could not be saved", "refused", "damaged"}) {
        EXPECT_EQ(errors.find(complaint), std::string::npos) << complaint << " in:\n" << errors;
    }
    // Nor any other logged warning or error, but the battery's alarm, which the energy script
    // logs at error level whenever a game starts on a low battery.
    std::istringstream errorLines(errors);
    for (std::string line; std::getline(errorLines, line);) {
        const bool problem = line.find("[warning]") != std::string::npos ||
                             line.find("[error]") != std::string::npos;
        EXPECT_FALSE(problem && line.find("BATTERY LOW") == std::string::npos) << line;
    }
    for (const auto& entry : fs::directory_iterator(save)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("save.db.damaged"))
            << entry.path();
    }

    const nlohmann::json& json = again.report;
    ASSERT_TRUE(json.is_object()) << errors;
    // The first save of the restarted game holds what it loaded: the state of the line the
    // kill followed, or of one printed after it, never older.
    std::optional<SaveLine> loaded;
    std::istringstream outputLines(again.output);
    for (std::string line; !loaded && std::getline(outputLines, line);) {
        loaded = ParseSaveLine(line);
    }
    ASSERT_TRUE(loaded.has_value()) << again.output;
    bool found = false;
    for (std::size_t i = seenBeforeKill - 1; i < lines.size() && !found; ++i) {
        found = lines[i].money == loaded->money && lines[i].bag == loaded->bag &&
                lines[i].levels == loaded->levels;
    }
    EXPECT_TRUE(found) << "restarted with money " << loaded->money << ", bag " << loaded->bag
                       << "; last save line seen before the kill: money "
                       << lines[seenBeforeKill - 1].money << ", bag "
                       << lines[seenBeforeKill - 1].bag << " at t=" << lines[seenBeforeKill - 1].t;
    // And the game goes on: the bot digs and earns after the restart.
    EXPECT_GT(json.at("digs").get<int>(), 0) << errors;
    EXPECT_GT(json.at("money_earned").get<int>(), 0) << errors;
    EXPECT_GE(json.at("sales").get<int>(), 1) << errors;
}
