// The HUD's layout values from data/tuning/hud.json: the shipped file is read whole, and a
// bad file is refused with a message naming the file and the field.
#include "game/ui/HudTuning.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Built from a directory set at compile time, so the test finds the file whatever the working
// directory is.
const std::string SHIPPED = std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/tuning/hud.json";

TEST(HudTuningTest, TheShippedFileSetsEveryValue) {
    const game::HudTuningResult r = game::LoadHudTuning(SHIPPED);
    // A fatal check, because the lines below dereference the settings, which are empty when
    // loading fails.
    ASSERT_TRUE(r.settings) << r.error;
    EXPECT_FLOAT_EQ(r.settings->digSize, 250.0f);
    EXPECT_FLOAT_EQ(r.settings->notices.size.x, 470.0f);
    EXPECT_TRUE(r.settings->secondDigButton);
}

TEST(HudTuningTest, ABadFileIsRefusedNamingTheField) {
    // The fields without their braces, so a case can put another field before or after them and
    // still form one JSON object.
    const std::string good =
        R"("margin": 24, "digSize": 250, "jumpSize": 164, "toggleSize": 140, "itemSize": 118,
        "topButtonSize": 88, "secondDigButton": true, "noticeWidth": 470, "noticeHeight": 64)";
    struct Case {
        const char* name;
        std::string text;
        std::string error; // empty: accepted
    };
    // Where several fields are missing or wrong, one error is expected: {"margin": 24} lacks eight
    // fields but the message names digSize alone. Field names are case-sensitive, so digsize is
    // unknown even beside a valid digSize, while _note is let through.
    const Case cases[] = {
        {"all there, with a note", "{\"_note\": 1, " + good + "}", ""},
        {"a field missing", R"({"margin": 24})",
         "hud.json: digSize: expected a number from 88 to 360, but the field is missing"},
        {"too small to press", R"({"margin": 24, "digSize": 40})",
         "hud.json: digSize: expected a number from 88 to 360, got 40"},
        {"a flag as a number",
         R"({"margin": 24, "digSize": 250, "jumpSize": 164, "toggleSize": 140, "itemSize": 118,
             "topButtonSize": 88, "noticeWidth": 470, "noticeHeight": 64, "secondDigButton": 1})",
         "hud.json: secondDigButton: expected true or false, got 1"},
        {"an unknown field", "{" + good + R"(, "digsize": 250})",
         "hud.json: digsize: expected one of margin, digSize, jumpSize, toggleSize, itemSize, "
         "topButtonSize, noticeWidth, noticeHeight, secondDigButton, got an unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is the name put in front of the messages; no file is opened, so the
        // text can be given inline.
        const game::HudTuningResult r = game::ParseHudTuning(c.text, "hud.json");
        if (c.error.empty()) {
            EXPECT_TRUE(r.settings) << r.error;
        } else {
            // A refused file must yield no settings at all, not the fields read before the bad
            // one.
            EXPECT_FALSE(r.settings);
            EXPECT_EQ(r.error, c.error);
        }
    }
}

} // namespace
