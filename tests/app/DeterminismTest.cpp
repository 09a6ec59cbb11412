// Headless runs are a function of their start, options and input: the same save, bot and
// options give the same report field for field (all but the wall-clock frame times) whatever
// the worker count or the machine's load, and a recorded run replays to the same end.
#include "support/ProgramRunner.h"
#include "support/TempDir.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ProgramResult;
using testsupport::TempDir;

ProgramResult RunGame(std::vector<std::string> args, const fs::path& report = {}) {
    testsupport::ProgramSettings run;
    run.program = testsupport::BuiltProgram("orevein");
    run.args = std::move(args);
    run.report = report;
    return testsupport::RunProgram(std::move(run));
}

// The loop bot's three minutes on a fresh save in `folder`, with the given workers.
nlohmann::json LoopRun(const fs::path& folder, const std::string& workers) {
    fs::create_directories(folder);
    const fs::path report = folder / "report.json";
    const ProgramResult r =
        RunGame({"--headless", "--bot", "loop", "--seconds", "180", "--workers", workers,
                 "--data-dir", (folder / "save").string(), "--report", report.string()},
                report);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json json = r.report;
    if (json.is_object()) {
        json.erase("frame_ms"); // clocks: the one field that may differ
    }
    return json;
}

// Keeps every hardware thread busy while it lives.
class BusyLoad {
public:
    BusyLoad() {
        const unsigned n = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i) {
            _threads.emplace_back([this] {
                std::uint64_t x = 1;
                while (!_stop.load(std::memory_order_relaxed)) {
                    x = x * 6364136223846793005ull + 1442695040888963407ull;
                }
                _sink.fetch_add(x, std::memory_order_relaxed);
            });
        }
    }
    ~BusyLoad() {
        _stop = true;
        for (std::thread& t : _threads) {
            t.join();
        }
    }
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;

private:
    std::atomic<bool> _stop{false};
    std::atomic<std::uint64_t> _sink{0};
    std::vector<std::thread> _threads;
};

} // namespace

TEST(Determinism, TheLoopBotsThreeMinutesGiveOneReportWithOneOrAllWorkersAndUnderLoad) {
    const TempDir dir{"determinism"};
    const nlohmann::json one = LoopRun(dir / "one", "1");
    ASSERT_TRUE(one.is_object());
    // Something happened that timing could have changed: digs freed ores that were sold.
    EXPECT_GT(one.at("digs").get<int>(), 20);
    EXPECT_GT(one.at("ores_collected").get<int>(), 10);
    EXPECT_GT(one.at("sales").get<int>(), 0);
    EXPECT_EQ(one.at("state_hash").get<std::string>().size(), 16u);

    EXPECT_EQ(LoopRun(dir / "all", "all"), one) << "all workers played another game";
    {
        const BusyLoad load;
        EXPECT_EQ(LoopRun(dir / "two-loaded", "2"), one) << "two workers under load differ";
        EXPECT_EQ(LoopRun(dir / "all-loaded", "all"), one) << "all workers under load differ";
    }
}

TEST(Determinism, ARecordedRunReplaysFromTheSameStartToTheSameReport) {
    const TempDir dir{"replay"};
    const fs::path recording = dir / "run.rec";
    // The start: a save that already holds a minute of play, copied before the recorded run.
    ASSERT_EQ(RunGame({"--headless", "--bot", "loop", "--seconds", "60", "--data-dir",
                       (dir / "played").string()})
                  .exitCode,
              0);
    fs::copy(dir / "played", dir / "start", fs::copy_options::recursive);

    const ProgramResult recorded = RunGame(
        {"--headless", "--bot", "loop", "--seconds", "90", "--data-dir", (dir / "played").string(),
         "--record", recording.string(), "--report", (dir / "recorded.json").string()},
        dir / "recorded.json");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_TRUE(fs::is_regular_file(recording));
    EXPECT_GT(recorded.report.at("digs").get<int>(), 0);

    const ProgramResult replayed =
        RunGame({"--headless", "--replay", recording.string(), "--data-dir",
                 (dir / "start").string(), "--report", (dir / "replayed.json").string()},
                dir / "replayed.json");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    nlohmann::json a = recorded.report;
    nlohmann::json b = replayed.report;
    a.erase("frame_ms");
    b.erase("frame_ms");
    EXPECT_EQ(b, a);
}

TEST(Determinism, AReplayFromAnotherStartIsRefusedAndPlaysNothing) {
    const TempDir dir{"replay-refused"};
    const fs::path recording = dir / "run.rec";
    ASSERT_EQ(RunGame({"--headless", "--bot", "loop", "--seconds", "20", "--data-dir",
                       (dir / "fresh").string(), "--record", recording.string()})
                  .exitCode,
              0);
    // Another start: this save has played on since the recording began.
    const fs::path report = dir / "r.json";
    const ProgramResult r = RunGame({"--headless", "--replay", recording.string(), "--data-dir",
                                     (dir / "fresh").string(), "--report", report.string()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("started from another save"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(report)) << "a refused replay still played";

    // Not a recording at all.
    std::FILE* junk = std::fopen((dir / "junk.rec").c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    std::fputs("hello", junk);
    std::fclose(junk);
    const ProgramResult j = RunGame({"--headless", "--replay", (dir / "junk.rec").string(),
                                     "--data-dir", (dir / "other").string()});
    EXPECT_EQ(j.exitCode, 2) << j.output;
    EXPECT_NE(j.output.find("not a recording"), std::string::npos) << j.output;
}
