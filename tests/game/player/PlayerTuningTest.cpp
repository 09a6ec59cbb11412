// The player's tuning file: the shipped one loads, and every kind of fault is named with
// its file and field.
#include "game/player/PlayerTuning.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Built from a source directory fixed at compile time, so the tests find the file whatever
// directory they are started from.
const std::string SHIPPED = std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/tuning/player.json";

TEST(PlayerTuning, TheShippedFileLoadsWithNotesOnEveryGroup) {
    const auto result = game::LoadPlayerTuning(SHIPPED);
    // Fatal on failure, because the next line dereferences the optional.
    ASSERT_TRUE(result.tuning) << result.error;
    const game::PlayerTuning& t = *result.tuning;
    EXPECT_FLOAT_EQ(t.movement.maxFallSpeed, -30.0f);
    EXPECT_FLOAT_EQ(t.movement.jetpackEnergyConsumption, 0.03f);
    EXPECT_EQ(t.health.damageSlot, 4);
    // lookSpeed is derived and not read from the movement group, whose accepted fields are listed
    // in the typo case below. A scale of 2 would give a speed of 1.
    EXPECT_FLOAT_EQ(t.movement.lookSpeed, 0.5f * t.lookSpeedScale) << "the default sensitivity";
    EXPECT_FLOAT_EQ(t.batteryBar.lowColor.r, 0.95f);
    EXPECT_FLOAT_EQ(t.exhaust.lifetime.y, 0.4f);

    std::ifstream in(SHIPPED);
    const auto doc = nlohmann::json::parse(in);
    for (const auto& [group, value] : doc.items()) {
        // Only object groups need a note; top-level entries of other kinds are passed over.
        if (value.is_object()) {
            EXPECT_TRUE(value.contains("_why") && value["_why"].is_string())
                << group << " says why";
        }
    }
}

// One deliberate fault: damage edits a valid document in place, and message is the text the parser
// must then report.
struct FaultCase {
    const char* what;
    std::function<void(nlohmann::json&)> damage;
    const char* message; // expected inside the error, after "player.json: "
};

TEST(PlayerTuning, FaultsAreNamedByFileAndField) {
    std::ifstream in(SHIPPED);
    // Parsed once and kept unchanged as the starting point of each case, so the faults are tested
    // against the real shipped values.
    const auto good = nlohmann::json::parse(in);
    const FaultCase cases[] = {
        {"group missing", [](auto& j) { j.erase("jetpack"); },
         "jetpack: expected an object, but the field is missing"},
        {"field missing", [](auto& j) { j["jetpack"].erase("maxSpeed"); },
         "jetpack.maxSpeed: expected a number from 0 to 100, but the field is missing"},
        {"fraction for a whole number", [](auto& j) { j["health"]["damageSlot"] = 4.5; },
         "health.damageSlot: expected a whole number from 1 to 1000, got 4.5"},
        {"zero slot", [](auto& j) { j["health"]["damageSlot"] = 0; },
         "health.damageSlot: expected a whole number from 1 to 1000, got 0"},
        {"upward fall floor", [](auto& j) { j["movement"]["maxFallSpeed"] = 5; },
         "movement.maxFallSpeed: expected a number from -500 to -0.1, got 5"},
        {"typo", [](auto& j) { j["movement"]["jumpSped"] = 7; },
         "movement.jumpSped: expected one of acceleration, maxSpeed, drag, gravity, "
         "maxFallSpeed, jumpSpeed, got an unknown field"},
        {"unknown group", [](auto& j) { j["moves"] = nlohmann::json::object(); },
         "moves: expected one of movement, jetpack, look, body, headBob, health, energy, "
         "batteryBar, landingShake, exhaust, got an unknown field"},
        {"group not an object", [](auto& j) { j["energy"] = 100; },
         "energy: expected an object, got 100"},
        {"short colour",
         [](auto& j) {
             // A braced list of numbers becomes a JSON array, here one element short because the
             // alpha is left out.
             j["batteryBar"]["lowColor"] = {1, 0, 0};
         },
         "batteryBar.lowColor: expected a colour [r, g, b, a] with values from 0 to 1, got "
         "[1,0,0]"},
        {"colour part out of range", [](auto& j) { j["batteryBar"]["lowColor"][1] = 2.0; },
         "batteryBar.lowColor[1]: expected a number from 0 to 1, got 2.0"},
        {"reversed range",
         [](auto& j) {
             // Both numbers are acceptable alone; only their order is wrong, so this reaches the
             // check between the two ends.
             j["exhaust"]["size"] = {0.3, 0.1};
         },
         "exhaust.size: expected [min, max] with min no greater than max, got [0.3, 0.1]"},
        {"trigger above max", [](auto& j) { j["health"]["lowHealthTrigger"] = 150; },
         "health.lowHealthTrigger: expected at most health.max (100), got 150"},
        {"capsule too short", [](auto& j) { j["body"]["height"] = 0.5; },
         "body.height: expected at least twice body.radius"},
    };
    // The last two cases break a rule between fields: 150 exceeds the group's own maximum of 100,
    // and a height of 0.5 is less than twice the radius.
    for (const FaultCase& c : cases) {
        // A fresh copy for each case, so one fault cannot hide or add to the next.
        nlohmann::json j = good;
        c.damage(j);
        // Dumped back to text so that the whole parser runs. The second argument is only the label
        // that starts the error; no file is opened here.
        const auto result = game::ParsePlayerTuning(j.dump(), "player.json");
        EXPECT_FALSE(result.tuning) << c.what;
        // Searches for the expected text instead of comparing the whole error, so a message may
        // carry further detail after it.
        EXPECT_NE(result.error.find(std::string("player.json: ") + c.message), std::string::npos)
            << c.what << ": " << result.error;
    }
}

} // namespace
