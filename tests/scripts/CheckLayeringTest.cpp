// scripts/check-layering on small trees: two game modules, an engine module, and one
// include or one dependency that breaks the rules at a time.
#include "support/ProgramRunner.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// One file laid over the clean tree, and the verdict expected. An empty file name adds nothing,
// and message is read only when passes is false.
struct Case {
    const char* name;
    const char* file;     // written into the tree, relative to its root
    const char* contents; // of that file
    bool passes;
    const char* message; // part of what the script must say when it refuses
};

// Every case gets a new fixture and so its own temporary tree, which keeps one case's broken file
// out of the next.
class CheckLayering : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // low <- high: high may include low, low may not include high.
        Write("game/low/CMakeLists.txt", "orevein_game_module(low\n  SOURCES A.cpp\n"
                                         "  ENGINE core)\n");
        // GAME low is what permits B.cpp to include game/low/A.h. The list ends at the next
        // keyword, so fmt::fmt must not be taken for a game module.
        Write("game/high/CMakeLists.txt", "orevein_game_module(high\n  SOURCES B.cpp\n"
                                          "  ENGINE core\n  GAME low\n  PRIVATE_LIBS fmt::fmt)\n");
        Write("game/low/A.cpp", "#include \"game/low/A.h\"\n#include \"engine/core/X.h\"\n");
        Write("game/high/B.cpp", "#include \"game/high/B.h\"\n#include \"game/low/A.h\"\n");
        Write("engine/core/X.h", "#pragma once\n#include <vector>\n");
    }
    // Makes the parent folders as needed and replaces a file already there, which is how a case
    // can swap a module's CMakeLists.txt for a faulty one.
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }

    testsupport::TempDir tree{"layering"};
    // Must stay below tree: members are initialised in the order of declaration, and this one
    // calls into it.
    const fs::path& root = tree.Path();
};

TEST_P(CheckLayering, RefusesWhatBreaksTheLayersAndNothingElse) {
    const Case& c = GetParam();
    if (c.file[0] != '\0') {
        Write(c.file, c.contents);
    }
    testsupport::ProgramSettings settings;
    settings.program = testsupport::SourcePath("scripts/check-layering");
    settings.args = {root.string()};
    const testsupport::ProgramResult run = testsupport::RunProgram(std::move(settings));
    const int status = run.exitCode;
    const std::string& said = run.output;
    if (c.passes) {
        EXPECT_EQ(status, 0) << said;
        // A passing run has to be silent as well.
        EXPECT_EQ(said, "");
    } else {
        // Exactly 1, so a script that fails in some other way with another code does not pass for
        // a refusal.
        EXPECT_EQ(status, 1) << said;
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
}

// The downward case includes a header that is not in the tree, so the verdict rests on the path
// alone. The header case has spaces around the # and angle brackets, and must still be reported at
// its third line. In cycleDeclared low names high, which already names low, so low ends up
// depending on itself. The names become part of the test names, where GoogleTest wants letters and
// digits and no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Trees, CheckLayering,
    ::testing::Values(Case{"clean", "", "", true, ""},
                      Case{"downward", "game/high/C.cpp", "#include \"game/low/D.h\"\n", true, ""},
                      Case{"upward", "game/low/E.cpp", "#include \"game/high/B.h\"\n", false,
                           "game module low includes high, which it does not depend on"},
                      Case{"upwardFromAHeaderAfterOthers", "game/low/F.h",
                           "#pragma once\n#include <string>\n  #  include <game/high/B.h>\n", false,
                           "game/low/F.h:3"},
                      Case{"cycleDeclared", "game/low/CMakeLists.txt",
                           "orevein_game_module(low\n  SOURCES A.cpp\n  GAME high)\n", false,
                           "depends on itself"},
                      Case{"unknownModule", "game/high/CMakeLists.txt",
                           "orevein_game_module(high SOURCES B.cpp GAME low nowhere)\n", false,
                           "depends on nowhere, which is no game module"},
                      Case{"engineIncludesGame", "engine/core/Y.cpp", "#include \"game/low/A.h\"\n",
                           false, "engine includes game or app code"},
                      Case{"gameIncludesPlatform", "game/low/G.cpp", "#include <SDL2/SDL.h>\n",
                           false, "game includes a platform library"}),
    [](const ::testing::TestParamInfo<Case>& tree) { return std::string(tree.param.name); });

} // namespace
