// The HUD's layout values from data/tuning/hud.json: the shipped file is read whole, and a
// bad file is refused with a message naming the file and the field.
#include "game/ui/HudTuning.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Runs the HUD's layout loader on the shipped file and its parser on short texts. Both return a
// result that holds either settings or an error, and the tests compare the whole error message.
// The path starts from the source directory, so the working directory does not matter.
const std::string SHIPPED = std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/tuning/hud.json";

TEST(HudTuningTest, TheShippedFileSetsEveryValue) {
    const game::HudTuningResult r = game::LoadHudTuning(SHIPPED);
    // Stops here on failure, since the lines below read through the settings.
    ASSERT_TRUE(r.settings) << r.error;
    EXPECT_FLOAT_EQ(r.settings->digSize, 250.0f);
    EXPECT_FLOAT_EQ(r.settings->notices.size.x, 470.0f);
    EXPECT_TRUE(r.settings->secondDigButton);
}

TEST(HudTuningTest, ABadFileIsRefusedNamingTheField) {
    // Left without its braces so that a case can put another field before or after it.
    const std::string good =
        R"("margin": 24, "digSize": 250, "jumpSize": 164, "toggleSize": 140, "itemSize": 118,
        "topButtonSize": 88, "secondDigButton": true, "noticeWidth": 470, "noticeHeight": 64)";
    struct Case {
        const char* name;
        std::string text;
        std::string error; // empty: accepted
    };
    // The first problem found is the one reported: with just the margin given, the message names
    // digSize although more fields are missing. Names are case-sensitive, so "digsize" is unknown,
    // while the note with a leading underscore is accepted.
    const Case cases[] = {
        {"all there, with a note", "{\"_note\": 1, " + good + "}", ""},
        {"not JSON", "{\"margin\": ", "hud.json: not valid JSON"},
        {"not an object", "[1, 2]", "hud.json: expected an object at the top"},
        {"a field missing", R"({"margin": 24})", "hud.json: digSize: missing"},
        {"a word for a number", R"({"margin": "wide"})", "hud.json: margin: expected a number"},
        {"too small to press", R"({"margin": 24, "digSize": 40})",
         "hud.json: digSize: 40 is outside 88..360"},
        {"a flag as a number",
         R"({"margin": 24, "digSize": 250, "jumpSize": 164, "toggleSize": 140, "itemSize": 118,
             "topButtonSize": 88, "noticeWidth": 470, "noticeHeight": 64, "secondDigButton": 1})",
         "hud.json: secondDigButton: expected true or false"},
        {"an unknown field", "{" + good + R"(, "digsize": 250})",
         "hud.json: digsize: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const game::HudTuningResult r = game::ParseHudTuning(c.text, "hud.json");
        if (c.error.empty()) {
            EXPECT_TRUE(r.settings) << r.error;
        } else {
            EXPECT_FALSE(r.settings);
            EXPECT_EQ(r.error, c.error);
        }
    }
    // An unreadable file gives an error result too, with the path as it was passed in.
    const game::HudTuningResult missing = game::LoadHudTuning("/nonexistent/hud.json");
    EXPECT_EQ(missing.error, "/nonexistent/hud.json: cannot be read");
}

} // namespace
