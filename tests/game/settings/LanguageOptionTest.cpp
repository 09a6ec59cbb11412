// `orevein --language NAME`: the name is one of the fourteen (any case), becomes the device
// language the first launch starts from, and anything else stops the program with a message
// that lists the names.
#include "Options.h" // app/
#include "game/settings/LanguageSetup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Turns a list of words into the argc and argv a program gets. The arguments are taken by value
// because argv needs writable strings that live until the parser returns. An empty result means
// the program may go on; a value is its exit code.
std::optional<int> Parse(std::vector<std::string> args, app::Options& options) {
    // The program's name goes in before any pointer is taken, since the insertion may move the
    // strings and leave earlier pointers dangling.
    args.insert(args.begin(), "orevein");
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(LanguageOption, TakesALanguageNameInAnyCase) {
    const std::pair<const char*, const char*> cases[] = {{"German", "German"},
                                                         {"german", "German"},
                                                         {"KOREAN", "Korean"},
                                                         {"Thai", "Thai"},
                                                         {"hindi", "Hindi"}};
    // The option must hold the listed spelling whatever was typed: "KOREAN" is stored as "Korean".
    for (const auto& [typed, name] : cases) {
        app::Options options;
        EXPECT_EQ(Parse({"--headless", "--language", typed}, options), std::nullopt) << typed;
        EXPECT_EQ(options.language, name);
    }
    app::Options none;
    EXPECT_EQ(Parse({"--headless"}, none), std::nullopt);
    EXPECT_TRUE(none.language.empty());
}

TEST(LanguageOption, RefusesOtherNamesListingTheLanguages) {
    // A language code, a language's own name for itself and an empty word are refused just as an
    // unknown name is.
    for (const char* typed : {"Klingon", "de", "Deutsch", ""}) {
        app::Options options;
        testing::internal::CaptureStderr();
        const std::optional<int> code = Parse({"--language", typed}, options);
        // Capturing ends before the first assertion, so a failing one cannot leave stderr
        // redirected for later tests.
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(code.has_value()) << typed;
        EXPECT_NE(*code, 0);
        EXPECT_NE(err.find("--language"), std::string::npos) << err;
        EXPECT_NE(err.find("English, Vietnamese, Korean"), std::string::npos) << err;
    }
}

TEST(LanguageOption, TheOverrideIsTheDeviceLanguage) {
    game::LanguageSetup::SetDeviceLanguageOverride("Turkish");
    EXPECT_EQ(game::LanguageSetup::DeviceLanguage(), "Turkish");
    // The override is shared by the whole process, so it is cleared here or it would reach the
    // tests that run afterwards.
    game::LanguageSetup::SetDeviceLanguageOverride({});
    EXPECT_TRUE(game::LanguageSetup::DeviceLanguageOverride().empty());
}

} // namespace
