// The smaller pieces: fixed labels that follow the language, the list rows as built, and the
// settings tuning file with its messages.
#include "SettingsFixture.h"
#include "engine/ui/Text.h"
#include "game/settings/PopupSettingTuning.h"
#include "game/ui/BuySellLocalizer.h"

#include <gtest/gtest.h>
#include <string>

namespace settingstest {
namespace {

using LocalizedLabelTest = gameuitest::ShellFixture;

// Three labels take the three courses a label can: shown from the start, hidden until later, and
// destroyed while the language can still change.
TEST_F(LocalizedLabelTest, ShowsTheTermOnItsFirstFrameAndFollowsEveryLanguageChange) {
    // The "?" shows whether the localizer has written yet. The label is switched off before any
    // frame runs, so a hidden one has had no first frame.
    auto makeLabel = [&](const char* name, bool active) -> engine::ui::Text& {
        engine::ui::Text& text = engine::ui::CreateText(
            root(), name, engine::ui::RectSettings::Stretch(), {.text = "?"});
        text.gameObject().AddComponent<game::BuySellLocalizer>("confirm", &text);
        text.gameObject().SetActive(active);
        return text;
    };
    engine::ui::Text& shown = makeLabel("Shown", true);
    engine::ui::Text& hidden = makeLabel("Hidden", false);
    engine::ui::Text& dropped = makeLabel("Dropped", true);
    EXPECT_EQ(shown.text, "?"); // the first frame has not run
    Frame();
    EXPECT_EQ(shown.text, "Confirm");
    // An inactive object gets no first frame, so its placeholder stays.
    EXPECT_EQ(hidden.text, "?");

    // Other parts of the scene may be subscribed too, so only the difference from this count is
    // checked.
    const std::size_t subscribers = localization.OnRefresh().SubscriberCount();
    engine::Destroy(dropped.gameObject());
    // The destruction takes effect by the end of this frame. A subscription left behind would have
    // the next Refresh call into a label that is gone.
    Frame();
    EXPECT_EQ(localization.OnRefresh().SubscriberCount(), subscribers - 1);

    localization.SetCurrentLanguage("Japanese");
    EXPECT_EQ(shown.text, "Confirm"); // the switch alone redraws nothing
    localization.Refresh();
    // Find looks in the named language whatever the current one is, so the expected text does not
    // depend on the switch under test.
    EXPECT_EQ(shown.text, *localization.Find("Japanese", "confirm"));

    hidden.gameObject().SetActive(true);
    // The first frame after it is switched on picks up the language then in force, with no further
    // Refresh needed.
    Frame();
    EXPECT_EQ(hidden.text, *localization.Find("Japanese", "confirm"));
    localization.SetCurrentLanguage("Russian");
    localization.Refresh();
    // Once it has started, the late label follows a Refresh just like the one shown from the
    // beginning.
    EXPECT_EQ(hidden.text, *localization.Find("Russian", "confirm"));
    EXPECT_EQ(shown.text, *localization.Find("Russian", "confirm"));
}

using LanguageRowsTest = SettingsFixture;

// A language is known by its position alone, and that number is what the save holds. The tables
// compared here must therefore keep one order: moving an entry would change the language of
// existing saves.
TEST_F(LanguageRowsTest, RowIShowsLanguageIByItsOwnNameInItsOwnScript) {
    // Index 7 is Japanese. A stored language also keeps the first-launch choice out of the way,
    // and the tick must land on this row.
    game::PrefData::SetSettingLanguageIndex(7);
    StartGame();
    language->Show();
    Frame();
    ASSERT_EQ(game::LanguageSetup::Languages().size(),
              static_cast<std::size_t>(game::LanguageSetup::COUNT));
    // Row uses a checked lookup that throws past the end, so the number of rows is settled before
    // the loops.
    ASSERT_EQ(language->itemLanguages.size(), 14u);
    // One tag for each row, in row order: 0 is "en", 7 is "ja" and 12 is "de".
    const char* tags[] = {"en", "vi", "ko", "fr", "ru", "zh-Hans", "pt",
                          "ja", "th", "id", "hi", "es", "de",      "tr"};
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i).languageIndex, i);
        EXPECT_EQ(Row(i).txtLanguage->text,
                  game::PopupSetting::LanguagesRaw[static_cast<std::size_t>(i)]);
        // The text carries its own language tag, separate from the game's current language,
        // because each row is written in its own language.
        EXPECT_EQ(Row(i).txtLanguage->language, tags[i]);
        // Two more tables have to agree at the same index, the language setup's and the settings
        // popup's.
        EXPECT_EQ(game::LanguageSetup::At(i).name, setting->languages[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Row(10).txtLanguage->text, "हिंदी");
    EXPECT_EQ(TickedRows(), std::vector<int>{7});
    // Every row can be tapped: no two overlap and all lie on the screen.
    for (int i = 0; i < 14; ++i) {
        // The centre is the point TapObject taps, so it must lie inside the 720 by 1280 screen.
        const engine::Vec2 centre = CentreOf(Row(i).gameObject());
        EXPECT_GT(centre.x, 0.0f);
        EXPECT_LT(centre.x, 720.0f);
        EXPECT_GT(centre.y, 0.0f);
        EXPECT_LT(centre.y, 1280.0f);
        // Each row's centre is tried against the other 13 rows. A row that covered it could take
        // the tap and choose the wrong language.
        for (int j = 0; j < 14; ++j) {
            if (j != i) {
                const auto* other = Row(j).gameObject().GetComponent<engine::ui::RectTransform>();
                EXPECT_FALSE(other->ContainsScreenPoint(centre)) << i << " lies on " << j;
            }
        }
    }
}

// The expected text is matched as a part of the message, so a case that gives only a field name
// leaves the rest of the wording open.
struct TuningCase {
    const char* json;
    const char* mentions; // in the message besides the file name
};

TEST(PopupSettingTuningTest, RefusesBadFilesWithAMessageNamingTheFileAndTheField) {
    // The cases cover missing fields, wrong values and limits between fields. For example, 0.6 to
    // 2 is a proper range but leaves out the default 0.5, so it is refused. In the graphics block,
    // 30 ms for medium is not above the 40 ms for high. The last case also has a scale of 1.5 in
    // high, yet the message must name the missing medium.
    const TuningCase cases[] = {
        {R"({"sensitivityMin": 0.1, "sensitivityMax": 1})",
         "privacyUrl: expected a string, but the field is missing"},
        {R"({"privacyUrl": "ftp://a.example", "sensitivityMin": 0.1, "sensitivityMax": 1})",
         "privacyUrl: expected an http or https address, got \"ftp://a.example\""},
        {R"({"privacyUrl": "https://", "sensitivityMin": 0.1, "sensitivityMax": 1})", "privacyUrl"},
        {R"({"privacyUrl": "https://a.example/p q", "sensitivityMin": 0.1, "sensitivityMax": 1})",
         "privacyUrl"},
        {R"({"privacyUrl": "https://a.example/p", "sensitivityMax": 1})",
         "sensitivityMin: expected a number, but the field is missing"},
        {R"({"privacyUrl": "https://a.example/p", "sensitivityMin": 0, "sensitivityMax": 1})",
         "sensitivityMin: expected a number above 0, got 0"},
        {R"({"privacyUrl": "https://a.example/p", "sensitivityMin": 0.8, "sensitivityMax": 0.2})",
         "sensitivityMax: expected a number above sensitivityMin (0.8), got 0.2"},
        {R"({"privacyUrl": "https://a.example/p", "sensitivityMin": 0.6, "sensitivityMax": 2})",
         "sensitivityMin: expected a range that holds the default sensitivity 0.5, got 0.6 to 2"},
        {R"({"privacyUrl": "https://a.example/p", "sensitivityMin": 0.1, "sensitivityMax": 1, "colour": 1})",
         "colour: expected one of privacyUrl, sensitivityMin, sensitivityMax, graphics, got an "
         "unknown field"},
        {R"({"privacyUrl": "https://a.example/p", "sensitivityMin": 0.1, "sensitivityMax": 1,
             "graphics": {"measure_seconds": 3, "high_below_ms": 40, "medium_below_ms": 30,
               "low": {"shadows": 0, "lamps": 8, "resolution_scale": 0.6},
               "medium": {"shadows": 2, "lamps": 16, "resolution_scale": 0.8},
               "high": {"shadows": 3, "lamps": 32, "resolution_scale": 1}}})",
         "graphics.medium_below_ms: expected a time above high_below_ms (40), got 30"},
        {R"({"privacyUrl": "https://a.example/p", "sensitivityMin": 0.1, "sensitivityMax": 1,
             "graphics": {"measure_seconds": 3, "high_below_ms": 25, "medium_below_ms": 45,
               "low": {"shadows": 4, "lamps": 8, "resolution_scale": 0.6},
               "medium": {"shadows": 2, "lamps": 16, "resolution_scale": 0.8},
               "high": {"shadows": 3, "lamps": 32, "resolution_scale": 1}}})",
         "graphics.low.shadows: expected a whole number from 0 to 3, got 4"},
        {R"({"privacyUrl": "https://a.example/p", "sensitivityMin": 0.1, "sensitivityMax": 1,
             "graphics": {"measure_seconds": 3, "high_below_ms": 25, "medium_below_ms": 45,
               "low": {"shadows": 0, "lamps": 8, "resolution_scale": 0.6},
               "high": {"shadows": 3, "lamps": 32, "resolution_scale": 1.5}}})",
         "graphics.medium: expected an object, but the field is missing"},
    };
    for (const TuningCase& c : cases) {
        // The JSON is passed as text, and the second argument is the file name that the message
        // has to begin its report with.
        const game::PopupSettingTuningResult r =
            game::ParsePopupSettingTuning(c.json, "settings.json");
        EXPECT_FALSE(r.tuning.has_value()) << c.json;
        EXPECT_NE(r.error.find("settings.json: "), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.json << " -> " << r.error;
    }
}

TEST(PopupSettingTuningTest, ReadsTheShippedFile) {
    // Reads the real file from the source tree, so a bad edit to the shipped settings fails here.
    const auto shipped = game::LoadPopupSettingTuning(std::string(OREVEIN_TEST_SOURCE_DIR) +
                                                      "/data/tuning/settings.json");
    ASSERT_TRUE(shipped.tuning.has_value()) << shipped.error;
    EXPECT_EQ(shipped.tuning->privacyUrl, "https://orevein.example/privacy");
    // Only the order of the limits is checked, which leaves their values free to be tuned.
    EXPECT_LT(shipped.tuning->sensitivityMin, shipped.tuning->sensitivityMax);

    // Sits on the edge of what is accepted: a field starting with an underscore is a note, where
    // "colour" above is refused; plain http will do; the graphics block may be left out; and a
    // minimum equal to the default 0.5 still holds it, even with the maximum only 0.0001 higher.
    const auto notes = game::ParsePopupSettingTuning(
        R"({"_why": "notes are fine", "privacyUrl": "http://a.example", "sensitivityMin": 0.5, "sensitivityMax": 0.5001})",
        "s.json");
    EXPECT_TRUE(notes.tuning.has_value()) << notes.error;
}

} // namespace
} // namespace settingstest
