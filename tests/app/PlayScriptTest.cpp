// `make play` on a machine with no display: scripts/play says why no window opens, lets the
// loop bot play the headless demo on a save of its own and prints the report as the only
// thing on standard output.
#include "support/ProgramRunner.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

TEST(PlayScript, WithoutADisplayRunsTheLoopDemoOnItsOwnSaveAndPrintsTheReport) {
    const testsupport::TempDir dir{"play"};
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "tmp");
    // The player's save folder and the demo's temporary folders both point into `dir`.
    testsupport::ProgramSettings run;
    run.program = testsupport::SourcePath("scripts/play");
    run.args = {testsupport::BuiltProgram("orevein").string()};
    run.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"};
    run.setEnv = {"XDG_DATA_HOME=" + (dir / "home").string(), "TMPDIR=" + (dir / "tmp").string()};
    run.errorsIntoOutput = false;
    const testsupport::ProgramResult r = testsupport::RunProgram(std::move(run));
    const std::string& out = r.output;
    const std::string& err = r.errors;
    ASSERT_EQ(r.exitCode, 0) << err;

    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    const auto report = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << "standard output is not one JSON object:\n" << out;
    EXPECT_NEAR(report.at("seconds").get<double>(), 60.0, 1.0 / 60.0);
    EXPECT_EQ(report.at("scene"), "Game");
    // The bot played: it dug from the first frame it could.
    EXPECT_GT(report.at("digs").get<int>(), 0);
    // The player's own save was never created, and the demo cleaned up after itself.
    EXPECT_TRUE(fs::is_empty(dir / "home")) << "the demo wrote into the player's data folder";
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the demo's save was left behind";
}
