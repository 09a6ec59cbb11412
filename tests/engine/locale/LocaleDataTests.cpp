// Checks of the shipped translations in data/locale/.

#include "engine/locale/Languages.h"
#include "engine/locale/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The root is a macro fixed when the tests are built, so the shipped files are read from the
// source tree and not from a copy.
fs::path LocaleDir() {
    return fs::path(OREVEIN_TEST_SOURCE_DIR) / "data" / "locale";
}

// Loads the shipped files once for the whole suite. The tests share that one object and only query
// it, so none depends on another having run first.
class LocaleData : public ::testing::Test {
protected:
    // Each load error becomes a failure of its own without stopping the loop, so one run lists
    // them all.
    static void SetUpTestSuite() {
        s_locale = std::make_unique<Localization>();
        const LocaleLoadResult result = s_locale->Load(LocaleDir());
        for (const std::string& error : result.m_errors) {
            ADD_FAILURE() << error;
        }
    }
    static void TearDownTestSuite() { s_locale.reset(); }

    static std::unique_ptr<Localization> s_locale;
};
std::unique_ptr<Localization> LocaleData::s_locale;

// Returns a set, so order and repetition do not count: "{1} of {0}, {0}" gives {0} and {1}. A
// translation may therefore move its placeholders around to suit its grammar.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

// Code points of a UTF-8 text (the loader has already refused ill-formed UTF-8).
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed, in which case bytes from 0x80 up would be negative and pass
        // the first comparison below as ASCII.
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The shift leaves just the payload bits of the lead byte. For the bytes EA B0 80 the
        // length is 3 and the mask 0x0F, giving 0xA; adding six bits from each following byte
        // gives 0x2B0 and then 0xAC00. A single byte is taken whole because the formula would cut
        // off one of its bits.
        char32_t cp = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

TEST_F(LocaleData, EveryShippedLanguageHasAFile) {
    std::vector<std::string> expected;
    for (const LanguageInfo& language : KnownLanguages()) {
        expected.emplace_back(language.m_name);
    }
    // LoadedLanguages answers in alphabetical order, while the known list starts with English, so
    // the expected names are sorted before comparing.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(s_locale->LoadedLanguages(), expected);
}

TEST_F(LocaleData, EnglishHoldsEveryTermTheCodeAsksFor) {
    const char* terms[] = {
        "Battery Empty",
        "Low battery",
        "Low Health",
        "Inventory Full",
        "Not enough money",
        "Rare Item Detected",
        "successfully_saved",
        "noti_rw_ads_fail",
        "Max level",
        "Fill",
        "Full",
        "LANGUAGE",
        "confirm",
        "des_shovel_speed",
        "des_battery",
        "des_shovel",
        "des_jetpack",
        "des_bag",
        "des_drill",
        "des_drill_speed",
        "des_drill_swap",
        "noti_content1",
        "noti_content2",
        "noti_content3",
        "noti_content4",
    };
    for (const char* term : terms) {
        const std::string* text = s_locale->Find("English", term);
        // Stops the test on a missing term. That also covers the loop further down, which
        // dereferences Find unchecked for terms that are all in this list.
        ASSERT_NE(text, nullptr) << term;
        EXPECT_FALSE(text->empty()) << term;
    }
    // Upgrade descriptions show the current and the next value.
    for (const char* term : {"des_shovel_speed", "des_battery", "des_shovel", "des_jetpack",
                             "des_bag", "des_drill", "des_drill_speed"}) {
        // Set equality works both ways: a missing {1} fails, and so does a stray {2}.
        EXPECT_EQ(Placeholders(*s_locale->Find("English", term)),
                  (std::set<std::string>{"{0}", "{1}"}))
            << term;
    }
}

// Records one failure per term and carries on, so a single run shows all the gaps and leftovers of
// all languages.
TEST_F(LocaleData, EveryLanguageHasEveryEnglishTermAndNoOthers) {
    for (const LanguageInfo& language : KnownLanguages()) {
        for (const std::string& term : s_locale->MissingTerms(language.m_name)) {
            ADD_FAILURE() << language.m_name << " lacks the term \"" << term << "\"";
        }
        for (const std::string& term : s_locale->ExtraTerms(language.m_name)) {
            ADD_FAILURE() << language.m_name << " has \"" << term
                          << "\", which English does not have";
        }
    }
}

// Terms whose right translation happens to be the English word.
bool SameWordAsEnglish(std::string_view language, std::string_view term) {
    static const std::pair<std::string_view, std::string_view> same[] = {
        {"German", "ore_gold"},         // Gold
        {"Indonesian", "ore_platinum"}, // Platinum
    };
    for (const auto& [lang, t] : same) {
        if (lang == language && t == term) {
            return true;
        }
    }
    return false;
}

TEST_F(LocaleData, TranslationsKeepThePlaceholdersAndAreTranslated) {
    const std::vector<std::string> terms = s_locale->Terms("English");
    // With no English terms the loops below would check nothing and still pass.
    ASSERT_FALSE(terms.empty());
    for (const LanguageInfo& language : KnownLanguages()) {
        // English compared with itself would fail the check for untranslated texts.
        if (language.m_name == Localization::FALLBACK_LANGUAGE) {
            continue;
        }
        for (const std::string& term : terms) {
            // Safe to dereference because the terms were listed from English itself.
            const std::string& english = *s_locale->Find("English", term);
            const std::string* text = s_locale->Find(language.m_name, term);
            if (text == nullptr) {
                continue; // reported by the coverage test
            }
            SCOPED_TRACE(std::string(language.m_name) + " \"" + term + "\"");
            EXPECT_FALSE(text->empty());
            // The exemption lifts only the comparison with English; the checks for empty text and
            // for placeholders still apply.
            if (!SameWordAsEnglish(language.m_name, term)) {
                EXPECT_NE(*text, english) << "left in English";
            }
            EXPECT_EQ(Placeholders(*text), Placeholders(english));
        }
    }
}

struct Script {
    const char* m_language;
    // Code point ranges of the script; a text must use at least one of them.
    std::vector<std::pair<char32_t, char32_t>> m_ranges;
};

// One code point in range is enough, so digits, placeholders or Latin abbreviations may stand
// beside the script. Japanese shares the ideograph range with Chinese, so this test cannot tell a
// Japanese text written only in kanji from a Chinese one.
TEST_F(LocaleData, NonLatinLanguagesAreWrittenInTheirOwnScript) {
    const Script scripts[] = {
        {"Korean", {{0xAC00, 0xD7A3}}},                     // Hangul syllables
        {"Russian", {{0x0400, 0x04FF}}},                    // Cyrillic
        {"Chinese", {{0x4E00, 0x9FFF}}},                    // CJK ideographs
        {"Japanese", {{0x3040, 0x30FF}, {0x4E00, 0x9FFF}}}, // kana, kanji
        {"Thai", {{0x0E00, 0x0E7F}}},
        {"Hindi", {{0x0900, 0x097F}}}, // Devanagari
    };
    for (const Script& script : scripts) {
        const std::vector<std::string> terms = s_locale->Terms(script.m_language);
        EXPECT_FALSE(terms.empty()) << script.m_language;
        for (const std::string& term : terms) {
            const std::string& text = *s_locale->Find(script.m_language, term);
            bool inScript = false;
            for (const char32_t cp : CodePoints(text)) {
                for (const auto& [first, last] : script.m_ranges) {
                    // Stays true once a code point has matched. Both ends of a range belong to it.
                    inScript = inScript || (cp >= first && cp <= last);
                }
            }
            EXPECT_TRUE(inScript) << script.m_language << " \"" << term << "\": " << text;
        }
    }
}

} // namespace
} // namespace engine
