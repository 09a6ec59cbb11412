// The design-time map generator is a leaf: its link line names no window, GL, physics, font,
// audio or database library, so it builds on a machine with none of them.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The libraries the build links oremap_gen with: Ninja's LINK_LIBRARIES of its link edge,
// or the Makefile generator's link command.
std::string LinkLine(const fs::path& buildDir) {
    if (std::ifstream ninja(buildDir / "build.ninja"); ninja) {
        std::string line;
        bool inEdge = false;
        while (std::getline(ninja, line)) {
            if (line.rfind("build bin/oremap_gen:", 0) == 0) {
                inEdge = true;
            } else if (inEdge && line.rfind("  LINK_LIBRARIES = ", 0) == 0) {
                return line;
            } else if (inEdge && line.rfind("build ", 0) == 0) {
                break;
            }
        }
        return {};
    }
    std::ifstream make(buildDir / "tools/oremap/CMakeFiles/oremap_gen.dir/link.txt");
    std::stringstream text;
    text << make.rdbuf();
    return text.str();
}

TEST(LinkLine, TheOreMapGeneratorLinksNoRuntimeLibrary) {
    const std::string line = LinkLine(fs::path(OREVEIN_TEST_BIN_DIR).parent_path());
    // The ore data is on it, so this is the real line.
    ASSERT_NE(line.find("libgame_oredata"), std::string::npos) << line;
    for (const char* runtime : {"SDL2",
                                "libGL",
                                "EGL",
                                "epoxy",
                                "Bullet",
                                "LinearMath",
                                "harfbuzz",
                                "freetype",
                                "fontconfig",
                                "sqlite3",
                                "zstd",
                                "Recast",
                                "Detour",
                                "libengine_physics",
                                "libengine_render",
                                "libengine_ui",
                                "libengine_audio",
                                "libengine_store",
                                "libengine_platform",
                                "libgame_ores.a"}) {
        EXPECT_EQ(line.find(runtime), std::string::npos) << runtime << " in:\n" << line;
    }
}

} // namespace
