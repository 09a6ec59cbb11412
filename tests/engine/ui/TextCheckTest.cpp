// `orevein --check-text`: its verdict on the shipped locale files and on broken ones.
#include "engine/ui/TextCheck.h"

#include "support/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace uitest {
namespace {

using namespace engine::ui;
namespace fs = std::filesystem;

// RunTextCheck writes its report to a FILE*, so an unnamed temporary file catches it. The stream
// has to be rewound before reading, because the position stands at the end of what was written.
// The verdict comes back through `code` and the report as the return value.
std::string RunCheck(const fs::path& dir, int& code) {
    std::FILE* out = std::tmpfile();
    code = RunTextCheck({.localeDirectory = dir}, out);
    std::rewind(out);
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), out)) > 0) {
        text.append(buffer, n);
    }
    std::fclose(out);
    return text;
}

// Each test starts from a directory with one small valid file per shipped language. A test makes
// its own case by overwriting or removing files there before it calls RunCheck.
class TextCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const ShippedLanguage& lang : ShippedLanguages()) {
            Write(std::string(lang.name), "{\"LANGUAGE\": \"" + std::string(lang.displayName) +
                                              "\", \"noti_rw_ads_fail\": \"" +
                                              std::string(lang.displayName) + "!\"}");
        }
    }
    void Write(const std::string& language, const std::string& json) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before RunCheck reads it. Opening truncates, so a second Write for a language
        // replaces its file.
        std::ofstream(dir / (language + ".json"), std::ios::binary) << json;
    }
    // Must stay above `dir`: members are initialised in order of declaration, and `dir` takes its
    // path from this one.
    testsupport::TempDir _folder{"textcheck"};
    const fs::path dir = _folder.Path();
};

TEST_F(TextCheckTest, TheShippedLocaleFilesDrawCompletely) {
    // Without the variable the path is taken from the working directory, which then has to be the
    // source root.
    const char* root = std::getenv("OREVEIN_SOURCE_DIR");
    int code = -1;
    const std::string report =
        RunCheck(fs::path(root != nullptr ? root : ".") / "data" / "locale", code);
    EXPECT_EQ(code, 0) << report;
    EXPECT_NE(report.find("text check: OK"), std::string::npos) << report;
    // One line for each name, sample and file.
    EXPECT_NE(report.find("हिंदी"), std::string::npos);
    EXPECT_NE(report.find("all "), std::string::npos);
}

TEST_F(TextCheckTest, PassesWhenEveryGlyphHasAFont) {
    int code = -1;
    const std::string report = RunCheck(dir, code);
    EXPECT_EQ(code, 0) << report;
}

TEST_F(TextCheckTest, FailsOnAGlyphNoFontHas) {
    // The four escaped bytes are one character, U+13000.
    Write("German", "{\"noti_rw_ads_fail\": \"Kein Video \xF0\x93\x80\x80\"}");
    int code = -1;
    const std::string report = RunCheck(dir, code);
    EXPECT_EQ(code, 1) << report;
    EXPECT_NE(report.find("FAILED: 2 of"), std::string::npos) << report; // the sample and the term
    EXPECT_NE(report.find("missing 1"), std::string::npos) << report;
}

TEST_F(TextCheckTest, NamesAMissingOrMalformedFile) {
    // Three kinds of damage in three files, all expected in one report: the check has to go on
    // after the first bad file. Unusable files give code 2, where a missing glyph gives 1.
    fs::remove(dir / "Thai.json");
    Write("Korean", "{\"LANGUAGE\": ");
    Write("Hindi", "{\"LANGUAGE\": 7}");
    int code = -1;
    const std::string report = RunCheck(dir, code);
    EXPECT_EQ(code, 2) << report;
    EXPECT_NE(report.find("cannot read"), std::string::npos) << report;
    EXPECT_NE(report.find("Thai.json"), std::string::npos) << report;
    EXPECT_NE(report.find("Korean.json is not a JSON object"), std::string::npos) << report;
    EXPECT_NE(report.find("term \"LANGUAGE\" is not a string"), std::string::npos) << report;
}

} // namespace
} // namespace uitest
