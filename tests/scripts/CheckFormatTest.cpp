// scripts/check-format on a small tree with the project's .clang-format: a laid-out file
// passes, one that is not fails and is named, and --fix lays it out.
#include "ScriptRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(CheckFormat, AFileNotLaidOutFailsTheCheckUntilFixed) {
    const fs::path root =
        fs::temp_directory_path() / ("orevein-format-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "game/low");
    fs::copy_file(fs::path(OREVEIN_TEST_SOURCE_DIR) / ".clang-format", root / ".clang-format");
    std::ofstream(root / "game/low/Good.cpp") << "int Answer() {\n    return 42;\n}\n";
    std::ofstream(root / "game/low/Bad.cpp") << "int  Answer( ){return 42;}\n";

    std::string said;
    EXPECT_EQ(scripts_test::RunScript("check-format", root.string(), said), 1) << said;
    EXPECT_NE(said.find("not formatted: game/low/Bad.cpp"), std::string::npos) << said;
    EXPECT_EQ(said.find("Good.cpp"), std::string::npos) << said;

    said.clear();
    EXPECT_EQ(scripts_test::RunScript("check-format", "--fix " + root.string(), said), 0) << said;
    said.clear();
    EXPECT_EQ(scripts_test::RunScript("check-format", root.string(), said), 0) << said;
    std::ifstream fixed(root / "game/low/Bad.cpp");
    const std::string text((std::istreambuf_iterator<char>(fixed)), {});
    EXPECT_EQ(text, "int Answer() {\n    return 42;\n}\n");
    fs::remove_all(root);
}

} // namespace
