/*
 * Checks the table of shipped languages and the two ways of choosing one: from a locale name and
 * from the environment. Environment variables are passed in through a reader function, so the
 * cases do not depend on the machine running them. Anything that matches no shipped language ends
 * as English.
 */
#include "engine/locale/Languages.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace engine {
namespace {

TEST(Languages, TheShippedListStartsWithEnglishAndHoldsFourteen) {
    const auto languages = KnownLanguages();
    // Asserted rather than expected, since the fixed indices below would be out of range in a
    // shorter list.
    ASSERT_EQ(languages.size(), 14u);
    EXPECT_EQ(languages[0].m_name, "English");
    EXPECT_EQ(languages[12].m_name, "German"); // the row the language list shows it in
    EXPECT_TRUE(IsKnownLanguage("Turkish"));
    EXPECT_FALSE(IsKnownLanguage("german"));
}

TEST(Languages, EveryShippedLanguageIsFoundFromItsLocaleName) {
    for (const LanguageInfo& language : KnownLanguages()) {
        // The made-up country XX shows that the language code alone decides: code de gives
        // de_XX.UTF-8, which must still be German.
        const std::string locale = std::string(language.m_code) + "_XX.UTF-8";
        EXPECT_EQ(LanguageFromLocaleName(locale), language.m_name) << locale;
    }
}

struct LocaleCase {
    const char* m_locale;
    const char* m_language;
};

TEST(Languages, LocaleNamesMapToLibraryNames) {
    // The two-letter code may be followed by an underscore, a hyphen or nothing, and its case does
    // not matter.
    const LocaleCase cases[] = {
        {"de_DE.UTF-8", "German"},   {"de_AT@euro", "German"}, {"zh_CN", "Chinese"},
        {"zh_TW.Big5", "Chinese"},   {"pt_BR", "Portuguese"},  {"pt-PT", "Portuguese"},
        {"ja_JP.eucJP", "Japanese"}, {"in_ID", "Indonesian"}, // old code of Indonesian
        {"DE_de", "German"},         {"fr", "French"},         {"hi_IN", "Hindi"},
        {"nb_NO.UTF-8", "English"}, // not shipped
        {"en_GB", "English"},        {"C", "English"},         {"C.UTF-8", "English"},
        {"POSIX", "English"},        {"", "English"},          {"d", "English"},
        {"deu_DE", "English"}, // three-letter codes are not locale names here
    };
    for (const LocaleCase& c : cases) {
        EXPECT_EQ(LanguageFromLocaleName(c.m_locale), c.m_language) << "\"" << c.m_locale << "\"";
    }
}

// A variable missing from the map is unset, which differs from one present with an empty value.
struct EnvironmentCase {
    std::map<std::string, std::string> m_environment;
    const char* m_language;
};

// LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE then outranks the result with its
// colon-separated list, provided a locale other than C is set.
TEST(Languages, DeviceLanguageFollowsTheEnvironmentPrecedence) {
    const EnvironmentCase cases[] = {
        {{}, "English"},
        {{{"LANG", "de_DE.UTF-8"}}, "German"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ko_KR.UTF-8"}}, "Korean"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ko_KR"}, {"LC_ALL", "th_TH"}}, "Thai"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}}, "German"}, // empty counts as unset
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:de"}}, "French"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "sr:nb:es_ES"}}, "Spanish"}, // first known
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "sr"}}, "English"},
        {{{"LANG", "C"}, {"LANGUAGE", "fr"}}, "English"}, // gettext ignores it under C
        {{{"LANGUAGE", "fr"}}, "English"},                // ... and with no locale at all
        {{{"LANG", "vi_VN"}, {"LANGUAGE", ""}}, "Vietnamese"},
    };
    for (const EnvironmentCase& c : cases) {
        // Answers null for unset variables. The returned pointer refers into the case's own map,
        // which outlives the call.
        const auto read = [&](const char* name) -> const char* {
            const auto it = c.m_environment.find(name);
            return it != c.m_environment.end() ? it->second.c_str() : nullptr;
        };
        std::string shown;
        for (const auto& [k, v] : c.m_environment) {
            shown += k + "=" + v + " ";
        }
        EXPECT_EQ(DeviceLanguage(read), c.m_language) << shown;
    }
}

} // namespace
} // namespace engine
