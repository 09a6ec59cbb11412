// Thirty SIGKILLs at random (seeded) moments of one loop bot's game, each followed by a
// restart on the same save: every restart must load without complaint, hold at least the
// state of the last save line the killed run printed, and go on to make progress before the
// next kill comes. A last run plays to its end, digs and ends with more than it loaded.
//
// A kill lands a random time after the run first made progress, so it falls anywhere: in a
// dig, a climb, a sale, a save or between them, never only right after a save.
#include "support/ProgramRunner.h"
#include "support/SaveLine.h"
#include "support/TempDir.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using testsupport::ParseSaveLine;
using testsupport::SaveLine;

namespace {

constexpr int KILLS = 30;
constexpr unsigned SEED = 20270103;
// Real seconds after the run made progress: at headless speed up to about a minute of play.
// Short runs keep the campaign's whole game short, for at the mine's bottom the bot has
// nothing left to dig and a restart could make no progress.
constexpr double LONGEST_DELAY_SECONDS = 0.15;

testsupport::ProgramSettings Game(const fs::path& save, std::vector<std::string> extra) {
    testsupport::ProgramSettings run;
    run.program = testsupport::BuiltProgram("orevein");
    run.args = {"--headless", "--bot", "loop", "--data-dir", save.string(), "--print-saves"};
    run.args.insert(run.args.end(), extra.begin(), extra.end());
    run.errorsIntoOutput = false;
    run.timeLimitSeconds = 120.0;
    return run;
}

// Progress made: levels bought, then money, then ores in the bag (a sale turns ores into at
// least as much money, a purchase money into a level).
long long Score(const SaveLine& s) {
    return 1000000LL * std::accumulate(s.levels.begin(), s.levels.end(), 0LL) + s.money + s.bag;
}

std::string Shown(const SaveLine& s) {
    std::ostringstream out;
    out << "t=" << s.t << " money=" << s.money << " bag=" << s.bag << " levels=";
    for (const int l : s.levels) {
        out << l << ' ';
    }
    return out.str();
}

// Warnings and errors the run logged, but the battery's alarm (logged whenever the battery
// runs low, with "NO INSTANCE" after it once the tutorial that would teach it is gone).
std::vector<std::string> Complaints(const std::string& errors) {
    std::vector<std::string> out;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        const bool problem = line.find("[warning]") != std::string::npos ||
                             line.find("[error]") != std::string::npos;
        if (problem && line.find("BATTERY LOW") == std::string::npos &&
            line.find("NO INSTANCE") == std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

// The restart's first save line holds what it loaded: the killed run's last printed state,
// or a later one it saved without living to print it.
void ExpectKept(const SaveLine& loaded, const SaveLine& last, int run) {
    EXPECT_TRUE(loaded.SameState(last) || Score(loaded) > Score(last))
        << "run " << run << " loaded " << Shown(loaded) << "; the killed run last printed "
        << Shown(last);
}

} // namespace

TEST(KillCampaign, ThirtyKillsAtRandomMomentsLoseNoPrintedSaveAndPlayGoesOn) {
    const testsupport::TempDir dir{"campaign"};
    const fs::path save = dir / "save";
    std::mt19937 random(SEED);
    std::uniform_real_distribution<double> delay(0.0, LONGEST_DELAY_SECONDS);

    std::optional<SaveLine> last; // the last state the previous run printed
    for (int run = 0; run < KILLS; ++run) {
        // A run that ends on its own (it never made progress) leaves its report to say where
        // the bot stood.
        const fs::path report = dir / "run.json";
        testsupport::ProgramSettings settings =
            Game(save, {"--seconds", "3000", "--report", report.string()});
        settings.report = report;
        testsupport::ProgramRunner game{std::move(settings)};
        ASSERT_TRUE(game.Start()) << game.Finish().output;
        const double killAfter = delay(random);
        std::optional<SaveLine> loaded;
        std::optional<SaveLine> printed;
        std::atomic<bool> armed = false;
        std::thread killer;
        while (const auto text = game.NextLine()) {
            const auto line = ParseSaveLine(*text);
            if (!line) {
                continue;
            }
            printed = *line;
            if (!loaded) {
                loaded = *line;
                if (last) {
                    ExpectKept(*loaded, *last, run);
                }
            }
            // The first run kills once it has started; a restart once it played on.
            if (!armed && (!last || Score(*line) > Score(*loaded))) {
                armed = true;
                killer = std::thread([&game, killAfter] {
                    std::this_thread::sleep_for(std::chrono::duration<double>(killAfter));
                    (void)game.Signal(SIGKILL);
                });
            }
        }
        if (killer.joinable()) {
            killer.join();
        }
        const testsupport::ProgramResult killed = game.Finish();
        ASSERT_TRUE(armed) << "run " << run << " made no progress after loading "
                           << (loaded ? Shown(*loaded) : "nothing")
                           << "; its report: " << killed.report.dump() << "\n"
                           << killed.errors;
        ASSERT_EQ(killed.signal, SIGKILL)
            << "run " << run << " ended before its kill, exit " << killed.exitCode;
        EXPECT_TRUE(Complaints(killed.errors).empty())
            << "run " << run << ": " << Complaints(killed.errors).front();
        ASSERT_TRUE(printed.has_value());
        last = printed;
    }

    // Played to its end on the save the thirtieth kill left.
    const fs::path report = dir / "last.json";
    testsupport::ProgramSettings finalRun =
        Game(save, {"--seconds", "900", "--report", report.string()});
    finalRun.report = report;
    const testsupport::ProgramResult end = testsupport::RunProgram(std::move(finalRun));
    ASSERT_EQ(end.exitCode, 0) << end.errors;
    EXPECT_TRUE(Complaints(end.errors).empty()) << Complaints(end.errors).front();
    std::optional<SaveLine> loaded;
    std::istringstream output(end.output);
    for (std::string line; !loaded && std::getline(output, line);) {
        loaded = ParseSaveLine(line);
    }
    ASSERT_TRUE(loaded.has_value()) << end.output;
    ExpectKept(*loaded, *last, KILLS);
    // It plays on: it digs, and ends with more than it loaded (ores, money or levels).
    std::optional<SaveLine> ended;
    for (std::string line; std::getline(output, line);) {
        if (const auto s = ParseSaveLine(line)) {
            ended = s;
        }
    }
    ASSERT_TRUE(ended.has_value()) << end.output;
    EXPECT_GT(Score(*ended), Score(*loaded)) << "ended with " << Shown(*ended);
    ASSERT_TRUE(end.report.is_object()) << end.errors;
    EXPECT_GT(end.report.at("digs").get<int>(), 0);
    for (const auto& entry : fs::directory_iterator(save)) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << entry.path();
    }
}
