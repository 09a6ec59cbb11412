// `make play` on a machine with no display: scripts/play says why no window opens, lets the
// loop bot play the headless demo on a save of its own and prints the report as the only
// thing on standard output.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(PlayScript, WithoutADisplayRunsTheLoopDemoOnItsOwnSaveAndPrintsTheReport) {
    const fs::path dir = fs::temp_directory_path() / ("orevein-play-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "tmp");
    // The player's save folder and the demo's temporary folders both point into `dir`.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=" +
                            (dir / "home").string() + " TMPDIR=" + (dir / "tmp").string() + " " +
                            std::string(OREVEIN_TEST_SOURCE_DIR) + "/scripts/play " +
                            std::string(OREVEIN_TEST_BIN_DIR) + "/orevein 2>" +
                            (dir / "err.txt").string();
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) {
        out += buf;
    }
    const int status = pclose(pipe);
    std::ifstream errIn(dir / "err.txt");
    const std::string err{std::istreambuf_iterator<char>(errIn), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;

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
    fs::remove_all(dir);
}
