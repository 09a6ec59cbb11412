/*
 * Tests loading, lookup and refresh of translations on small locale files written to a temporary
 * folder. Each test writes its files first and then loads the folder, after which lookups go from
 * the current language to English and finally to the term itself. Malformed or missing files must
 * yield messages while the remaining languages stay usable. Changing the language and telling
 * subscribers about it are separate steps, and the refresh event is also tested alone, including
 * changes to its subscribers during a call.
 */
#include "engine/locale/Languages.h"
#include "engine/locale/Localization.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder of locale files per test.
class LocaleFolder : public ::testing::Test {
protected:
    // Binary mode writes the bytes as given, without line-end conversion. The stream is a
    // temporary that closes at the end of the statement, so the file is complete before a later
    // Load reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    // German lacks "Max level" on purpose, to exercise the fallback. The English text for "Fill"
    // is "Refill", so a lookup that falls back to English can be told from one that returns the
    // bare term.
    void WriteBasics() {
        Write("English.json", R"({"Fill": "Refill", "Full": "Full", "Max level": "Max level"})");
        Write("German.json", R"({"Fill": "Auffüllen", "Full": "Voll"})");
        Write("Korean.json", R"({"Fill": "충전", "Full": "가득 참", "Max level": "최대 레벨"})");
    }

    // Must be declared before m_dir, which is initialised from it; members are built in order of
    // declaration.
    testsupport::TempDir _folder{"locale"};
    const fs::path m_dir = _folder.Path();
    Localization m_locale;
};

TEST_F(LocaleFolder, TranslatesIntoTheCurrentLanguageWithFallbacks) {
    WriteBasics();
    ASSERT_TRUE(m_locale.Load(m_dir).Ok());
    EXPECT_EQ(m_locale.CurrentLanguage(), "English");
    EXPECT_EQ(m_locale.Translate("Fill"), "Refill");

    EXPECT_TRUE(m_locale.SetCurrentLanguage("Korean"));
    EXPECT_EQ(m_locale.Translate("Fill"), "충전");
    EXPECT_TRUE(m_locale.SetCurrentLanguage("German"));
    EXPECT_EQ(m_locale.Translate("Full"), "Voll");
    EXPECT_EQ(m_locale.Translate("Max level"), "Max level");         // German lacks it: English
    EXPECT_EQ(m_locale.Translate("noti_content1"), "noti_content1"); // nowhere: the term
    // Find looks in the named language alone and answers null, where Translate would go on to
    // English.
    EXPECT_EQ(m_locale.Find("German", "Max level"), nullptr);

    // A shipped language without a file is accepted and shows English; an unknown name
    // is refused and changes nothing.
    EXPECT_TRUE(m_locale.SetCurrentLanguage("Thai"));
    EXPECT_EQ(m_locale.Translate("Fill"), "Refill");
    EXPECT_FALSE(m_locale.SetCurrentLanguage("Klingon"));
    EXPECT_FALSE(m_locale.SetCurrentLanguage("german"));
    EXPECT_EQ(m_locale.CurrentLanguage(), "Thai");
}

TEST_F(LocaleFolder, ReportsTermsALanguageLacksOrAdds) {
    WriteBasics();
    // The misspelt "Ful" counts twice: French lacks "Full" and has an extra term that English does
    // not know.
    Write("French.json", R"({"Fill": "Recharger", "Ful": "Plein"})");
    ASSERT_TRUE(m_locale.Load(m_dir).Ok());
    EXPECT_EQ(m_locale.MissingTerms("German"), std::vector<std::string>{"Max level"});
    EXPECT_TRUE(m_locale.MissingTerms("Korean").empty());
    EXPECT_EQ(m_locale.MissingTerms("French"), (std::vector<std::string>{"Full", "Max level"}));
    EXPECT_EQ(m_locale.ExtraTerms("French"), std::vector<std::string>{"Ful"});
    EXPECT_EQ(m_locale.MissingTerms("Thai").size(), 3u); // no file: everything is missing
    EXPECT_EQ(m_locale.LoadedLanguages(),
              (std::vector<std::string>{"English", "French", "German", "Korean"}));
}

struct BadFile {
    const char* m_name;
    std::string m_text;
    // Fragments that must all occur in the message, so its exact wording stays free.
    std::vector<std::string> m_mentions; // what the one message must say
};

TEST_F(LocaleFolder, AMalformedFileGetsOneMessageAndTheOthersStillLoad) {
    const BadFile cases[] = {
        {"French.json",
         "{\n  \"Fill\": \"Recharger\"\n  \"Full\": \"Plein\"\n}",
         {"French.json: line 3, column", "expected '}'"}},
        {"French.json", "", {"French.json: line 1, column 1", "unexpected end of input"}},
        {"French.json", "[\"Recharger\"]", {"French.json", "one object", "found array"}},
        {"French.json",
         "{\n  \"Fill\": \"Recharger\",\n  \"Full\": 3\n}",
         {"French.json: line 3: ", "\"Full\"", "found number"}},
        {"French.json",
         "{\n  \"Fill\": \"a\",\n  \"Full\": \"b\",\n  \"Fill\": \"c\"\n}",
         {"French.json: line 4: ", "\"Fill\" appears twice", "first on line 2"}},
        {"French.json",
         "{\"Fill\": \"Recharger \xff\"}",
         {"French.json", "ill-formed UTF-8", "\\xFF"}},
        {"French.json", "{\"\": \"vide\"}", {"French.json", "empty name"}},
        // The parser quotes the token it stopped in; the message stays one short line.
        {"French.json",
         "{\"a\": " + std::string(5000, '[') + "x",
         {"French.json", "invalid literal", "[[[..."}},
        {"French.json",
         "{\"Full\": 1e999}",
         {"French.json", "number overflow", "French shows its English texts"}},
        {"Germna.json", "{\"Fill\": \"Auffüllen\"}", {"Germna.json", "not a language", "German"}},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.m_text);
        // Clears the bad file of the previous case; a leftover French.json would add a second
        // error to the Germna.json case.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        WriteBasics();
        Write(c.m_name, c.m_text);
        // A fresh object per case, so that nothing loaded earlier can hide a language missing now.
        Localization locale;
        const LocaleLoadResult result = locale.Load(m_dir);
        ASSERT_EQ(result.m_errors.size(), 1u);
        // Bounds the message even for the case with 5000 opening brackets, whose token must be
        // shortened.
        EXPECT_LT(result.m_errors[0].size(), 400u) << result.m_errors[0];
        for (const std::string& mention : c.m_mentions) {
            EXPECT_NE(result.m_errors[0].find(mention), std::string::npos)
                << "message: " << result.m_errors[0] << "\nlacks: " << mention;
        }
        // The bad language is left out, not half-loaded; the rest is there.
        EXPECT_EQ(locale.LoadedLanguages(),
                  (std::vector<std::string>{"English", "German", "Korean"}));
        // The name is still a known one, so it can be selected although no texts were loaded for
        // it, and lookups show the English ones.
        EXPECT_TRUE(locale.SetCurrentLanguage("French"));
        EXPECT_EQ(locale.Translate("Fill"), "Refill");
    }
}

TEST_F(LocaleFolder, MissingFolderOrEnglishIsReported) {
    const LocaleLoadResult noFolder = m_locale.Load(m_dir / "nowhere");
    ASSERT_EQ(noFolder.m_errors.size(), 1u);
    EXPECT_NE(noFolder.m_errors[0].find("nowhere: locale folder not found"), std::string::npos);
    // Nothing is loaded at this point, not even English, so the term itself comes back.
    EXPECT_EQ(m_locale.Translate("Fill"), "Fill");

    Write("German.json", R"({"Fill": "Auffüllen"})");
    // Must be passed over in silence: the single error expected below is the one about English.
    Write("notes.txt", "not a locale file");
    const LocaleLoadResult noEnglish = m_locale.Load(m_dir);
    ASSERT_EQ(noEnglish.m_errors.size(), 1u);
    EXPECT_NE(noEnglish.m_errors[0].find("English.json: missing"), std::string::npos);
    ASSERT_TRUE(m_locale.SetCurrentLanguage("German"));
    // A missing English file is reported but does not keep the other languages from loading.
    EXPECT_EQ(m_locale.Translate("Fill"), "Auffüllen");
}

TEST_F(LocaleFolder, LanguagesWithoutAFileAreNamed) {
    WriteBasics();
    const std::vector<std::string> notes = Localization::MissingLanguageFiles(m_dir);
    // English is reported by Load; the two other files are there.
    ASSERT_EQ(notes.size(), engine::KnownLanguages().size() - 3);
    const auto mentions = [&](const std::string& text) {
        return std::any_of(notes.begin(), notes.end(),
                           [&](const std::string& n) { return n.find(text) != std::string::npos; });
    };
    // The expected path uses forward slashes on every platform, as generic_string gives them.
    EXPECT_TRUE(mentions((m_dir / "French.json").generic_string() +
                         ": missing; French shows its English texts"));
    EXPECT_FALSE(mentions("German.json"));
    EXPECT_FALSE(mentions("English.json"));
    EXPECT_TRUE(Localization::MissingLanguageFiles(OREVEIN_TEST_SOURCE_DIR "/data/locale").empty());
}

TEST(LocaleRefreshEvent, CallsSubscribersInOrderAndHonoursUnsubscribe) {
    LocaleRefreshEvent event;
    std::vector<std::string> calls;
    // Captured by reference, since both tokens are assigned only when Subscribe returns, after the
    // callback that uses them has been created.
    LocaleRefreshEvent::Token second = 0;
    LocaleRefreshEvent::Token self = 0;
    event.Subscribe([&] { calls.push_back("a"); });
    self = event.Subscribe([&] {
        calls.push_back("b");
        event.Unsubscribe(self);   // removes itself while running
        event.Unsubscribe(second); // and one that has not run yet this round
        event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] { calls.push_back("c"); });
    event.Subscribe([&] { calls.push_back("d"); });
    EXPECT_EQ(event.SubscriberCount(), 4u);

    event.Invoke();
    // The callback b removes c before its turn, so c is skipped in this same round, while the one
    // added during the round waits for the next.
    EXPECT_EQ((std::vector<std::string>{"a", "b", "d"}), calls);
    // Four subscribers, less b and c, plus the late one.
    EXPECT_EQ(event.SubscriberCount(), 3u);
    calls.clear();
    event.Invoke();
    // The late subscriber runs after d, since new ones join at the end. As b has removed itself,
    // no further one is added in this round.
    EXPECT_EQ((std::vector<std::string>{"a", "d", "late"}), calls);
    event.Unsubscribe(12345); // unknown tokens are ignored
    event.Unsubscribe(0);
    EXPECT_EQ(event.SubscriberCount(), 3u);
}

TEST_F(LocaleFolder, RefreshTellsSubscribersToTranslateAgain) {
    WriteBasics();
    ASSERT_TRUE(m_locale.Load(m_dir).Ok());
    std::string label = m_locale.Translate("Fill");
    // The label is a copy of the text, so it changes only when this callback translates again.
    const auto token = m_locale.OnRefresh().Subscribe([&] { label = m_locale.Translate("Fill"); });
    m_locale.SetCurrentLanguage("German");
    EXPECT_EQ(label, "Refill"); // changing the language alone does not refresh
    m_locale.Refresh();
    EXPECT_EQ(label, "Auffüllen");
    m_locale.OnRefresh().Unsubscribe(token);
    m_locale.SetCurrentLanguage("Korean");
    m_locale.Refresh();
    // Still German: with its subscription gone, the label misses the refresh to Korean.
    EXPECT_EQ(label, "Auffüllen");
}

} // namespace
} // namespace engine
