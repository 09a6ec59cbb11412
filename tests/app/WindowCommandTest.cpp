// The program's window and screenshot commands, run as the player runs them.
#include "engine/image/Image.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode;
    std::string output;
};

// Runs the game binary with `args` in the test's display (SDL's offscreen driver when there
// is none), capturing standard output and error.
Result RunGame(const std::string& args, std::string env = "") {
    const char* display = std::getenv("DISPLAY");
    if (env.empty() && (display == nullptr || display[0] == '\0')) {
        env = "SDL_VIDEODRIVER=offscreen ";
    }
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

class WindowCommand : public ::testing::Test {
protected:
    WindowCommand() {
        dir = fs::temp_directory_path() / ("orevein-window-cmd-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~WindowCommand() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(WindowCommand, PlaysInAWindowForTheFramesAskedAndLeavesTheSave) {
    const Result r = RunGame("--frames 3 --data-dir " + dir.string(), "SDL_AUDIODRIVER=dummy ");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Tab switches"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("running headless"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "save.db"));
}

TEST_F(WindowCommand, WithNoDisplayItSaysSoAndRunsHeadless) {
    const Result r = RunGame("--frames 2 --data-dir " + dir.string(),
                             "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("no display found; running headless"), std::string::npos) << r.output;
}

TEST_F(WindowCommand, ScreenshotOfThePlacedLampIsAPicture) {
    const fs::path shot = dir / "lamp.png";
    const Result r = RunGame("--screenshot " + shot.string() + " --seconds 0.05 --view lamp");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::Image image;
    ASSERT_EQ(engine::LoadPng(shot.string(), image), "");
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    // The dark depth of the tunnel in the middle, lamp-lit floor below: not one flat colour.
    const engine::Vec4 depth = image.Mean(220, 380, 320, 460);
    const engine::Vec4 floor = image.Mean(300, 760, 440, 820);
    EXPECT_GT(floor.r, depth.r + 0.2f);

    const Result bad = RunGame("--screenshot " + shot.string() + " --view sideways");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("unknown --view 'sideways'"), std::string::npos) << bad.output;
}

} // namespace
