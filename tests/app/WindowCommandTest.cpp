// The program's window and screenshot commands, run as the player runs them.
#include "engine/image/Image.h"
#include "support/ProgramRunner.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ProgramResult;

// The game binary with `args` in the test's display (SDL's offscreen driver when there is
// none, unless the test sets the environment itself), standard output and error together.
ProgramResult RunGame(std::vector<std::string> args, std::vector<std::string> setEnv = {},
                      std::vector<std::string> unsetEnv = {}) {
    const char* display = std::getenv("DISPLAY");
    if (setEnv.empty() && unsetEnv.empty() && (display == nullptr || display[0] == '\0')) {
        setEnv = {"SDL_VIDEODRIVER=offscreen"};
    }
    testsupport::ProgramSettings run;
    run.program = testsupport::BuiltProgram("orevein");
    run.args = std::move(args);
    run.setEnv = std::move(setEnv);
    run.unsetEnv = std::move(unsetEnv);
    return testsupport::RunProgram(std::move(run));
}

class WindowCommand : public ::testing::Test {
protected:
    testsupport::TempDir dir{"window-cmd"};
};

TEST_F(WindowCommand, PlaysInAWindowForTheFramesAskedAndLeavesTheSave) {
    const ProgramResult r =
        RunGame({"--frames", "3", "--data-dir", dir.Path().string()}, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Tab switches"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("running headless"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "save.db"));
}

TEST_F(WindowCommand, WithNoDisplayItSaysSoAndRunsHeadless) {
    const ProgramResult r = RunGame({"--frames", "2", "--data-dir", dir.Path().string()}, {},
                                    {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("no display found; running headless"), std::string::npos) << r.output;
}

TEST_F(WindowCommand, ScreenshotOfThePlacedLampIsAPicture) {
    const fs::path shot = dir / "lamp.png";
    const ProgramResult r =
        RunGame({"--screenshot", shot.string(), "--seconds", "0.05", "--view", "lamp"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::Image image;
    ASSERT_EQ(engine::LoadPng(shot.string(), image), "");
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    // The dark depth of the tunnel in the middle, lamp-lit floor below: not one flat colour.
    const engine::Vec4 depth = image.Mean(220, 380, 320, 460);
    const engine::Vec4 floor = image.Mean(300, 760, 440, 820);
    EXPECT_GT(floor.r, depth.r + 0.2f);

    const ProgramResult bad = RunGame({"--screenshot", shot.string(), "--view", "sideways"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("unknown --view 'sideways'"), std::string::npos) << bad.output;
}

} // namespace
