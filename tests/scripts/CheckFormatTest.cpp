// scripts/check-format on a small tree with the project's .clang-format: a laid-out file
// passes, one that is not fails and is named, and --fix lays it out.
#include "support/ProgramRunner.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the project's own script, so the tests see the exit code and output a user would.
testsupport::ProgramResult CheckFormat(std::vector<std::string> args) {
    testsupport::ProgramSettings settings;
    settings.program = testsupport::SourcePath("scripts/check-format");
    settings.args = std::move(args);
    return testsupport::RunProgram(std::move(settings));
}

TEST(CheckFormat, AFileNotLaidOutFailsTheCheckUntilFixed) {
    const testsupport::TempDir tree("format");
    const fs::path& root = tree.Path();
    fs::create_directories(root / "game/low");
    fs::copy_file(testsupport::SourcePath(".clang-format"), root / ".clang-format");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the script reads it.
    std::ofstream(root / "game/low/Good.cpp") << "int Answer() {\n    return 42;\n}\n";
    std::ofstream(root / "game/low/Bad.cpp") << "int  Answer( ){return 42;}\n";

    testsupport::ProgramResult run = CheckFormat({root.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("not formatted: game/low/Bad.cpp"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Good.cpp"), std::string::npos) << run.output;

    run = CheckFormat({"--fix", root.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A second plain check shows that the fix reached the disk and that the script now accepts its
    // own layout.
    run = CheckFormat({root.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream fixed(root / "game/low/Bad.cpp");
    // The empty braces make a default iterator, which marks the end of the stream.
    const std::string text((std::istreambuf_iterator<char>(fixed)), {});
    EXPECT_EQ(text, "int Answer() {\n    return 42;\n}\n");
}

} // namespace
