// The digging tuning file: the shipped one loads, and damaged ones say which file and field.
#include "game/digging/DiggingTuning.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace diggingtest {
namespace {

using nlohmann::json;

// Checks the tuning loader from two sides: the shipped JSON must load with the values its raw text
// holds, and edited copies of it must be refused with an error that points at the damage.
// Shipped() supplies the raw JSON to both tests. The second test edits a new copy for each case,
// turns it back into text and hands it to ParseDiggingTuning. The path is relative, so the tests
// have to run from the directory that holds data/.
const char* const SHIPPED = "data/tuning/digging.json";

// Goes through the game's loader first, so a broken shipped file is reported with the loader's own
// error. The check does not stop the function, and json::parse then throws if the file is missing
// or is not JSON.
json Shipped() {
    auto loaded = game::LoadDiggingTuning(SHIPPED);
    EXPECT_TRUE(loaded.tuning) << loaded.error;
    std::ifstream in(SHIPPED);
    return json::parse(in);
}

TEST(DiggingTuning, ShippedFileLoadsWithItsValues) {
    auto loaded = game::LoadDiggingTuning(SHIPPED);
    // Has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(loaded.tuning) << loaded.error;
    const game::DiggingTuning& t = *loaded.tuning;
    // Being const, raw cannot gain a key through operator[], so the keys read below must exist in
    // the file.
    const json raw = Shipped();
    // Numbers are compared with the raw file instead of literals, so retuning them leaves this
    // test passing. The brush, the layer list and the power-up facts are literals and must be
    // changed here along with the file.
    EXPECT_FLOAT_EQ(t.shovel.m_size, raw["shovel"]["size"].get<float>());
    EXPECT_EQ(t.shovel.m_brush, engine::terrain::Brush::ROUNDED_CUBE);
    EXPECT_FLOAT_EQ(t.drillInterval, raw["drill"]["drillInterval"].get<float>());
    EXPECT_FLOAT_EQ(t.swing.hit, raw["swing"]["hit"].get<float>());
    EXPECT_EQ(t.layers.ground, std::vector<std::string>{"Ground"});
    // Stops the test on a wrong count before the list is indexed. The checks below depend on file
    // order and read entries 0 and 2, so the file needs at least three power-ups.
    ASSERT_EQ(t.powerups.size(), raw["powerups"]["list"].size());
    EXPECT_EQ(t.powerups[0].name, "powerup_wide_blade");
    // at() throws when the first power-up has no SIZE stat, which also fails the test.
    EXPECT_GT(t.powerups[0].stats.at(game::StatEnum::SIZE), 0.0f);
    EXPECT_EQ(t.powerups[2].ratio, 4);
    // "#f2b632" read as sRGB and made linear: the red channel 0xf2 is about 0.89.
    EXPECT_NEAR(t.powerups[0].color.r, 0.888f, 0.005f);
}

TEST(DiggingTuning, DamagedFilesNameTheFileAndTheField) {
    struct Case {
        const char* what;
        // Edits the JSON in place. On a non-const object, operator[] adds a key that is absent,
        // which is how the "typo" and "unknown stat" cases put in their extra fields.
        std::function<void(json&)> damage;
        // A fragment to find within the error, not the whole message, so some cases leave out the
        // file name or the end of the text.
        const char* expected;
    };
    // Each row breaks one thing in an otherwise valid file. ENERGY is tried on both sides of its
    // -1 to 0 range, with 0.5 and -1.5.
    const Case cases[] = {
        {"missing group", [](json& j) { j.erase("swing"); },
         "test.json: swing: expected an object, but the field is missing"},
        {"missing note", [](json& j) { j["drill"].erase("_why"); },
         "test.json: drill._why: expected a string, but the field is missing"},
        {"missing field", [](json& j) { j["shovel"].erase("digRange"); },
         "test.json: shovel.digRange: expected a number from 0.1 to 50, but the field is missing"},
        {"out of range", [](json& j) { j["shovel"]["opacity"] = 150; },
         "test.json: shovel.opacity: expected a number from 0 to 100, got 150"},
        {"unknown brush", [](json& j) { j["drill"]["brush"] = "CUBE"; },
         "test.json: drill.brush: expected one of \"SPHERE\", \"HALF_SPHERE\", \"ROUNDED_CUBE\" or "
         "\"STALAGMITE\", got \"CUBE\""},
        {"typo", [](json& j) { j["wheel"]["drags"] = 1; },
         "test.json: wheel.drags: expected one of price, spinForce, drag, radius, startingY, "
         "cardSize, got an unknown field"},
        {"events out of order", [](json& j) { j["swing"]["soilOff"] = 0.2; },
         "test.json: swing: expected events in the order"},
        {"end past the clip", [](json& j) { j["swing"]["end"] = 0.9; },
         "hit < soilOff <= end < length"},
        // A power-up never makes the shovel worse, nor a dig pay battery back.
        {"shrinking power-up", [](json& j) { j["powerups"]["list"][0]["stats"]["SIZE"] = -0.5; },
         "test.json: powerups.list[0].stats.SIZE: expected a number from 0 to 10, got -0.5"},
        {"slowing power-up", [](json& j) { j["powerups"]["list"][1]["stats"]["SPEED"] = -1; },
         "test.json: powerups.list[1].stats.SPEED: expected a number from 0 to 10, got -1"},
        {"shorter reach", [](json& j) { j["powerups"]["list"][2]["stats"]["RANGE"] = -2; },
         "test.json: powerups.list[2].stats.RANGE: expected a number from 0 to 50, got -2"},
        {"costlier digs", [](json& j) { j["powerups"]["list"][1]["stats"]["ENERGY"] = 0.5; },
         "test.json: powerups.list[1].stats.ENERGY: expected a number from -1 to 0, got 0.5"},
        {"digs that charge", [](json& j) { j["powerups"]["list"][1]["stats"]["ENERGY"] = -1.5; },
         "test.json: powerups.list[1].stats.ENERGY: expected a number from -1 to 0, got -1.5"},
        {"huge power-up", [](json& j) { j["powerups"]["list"][0]["stats"]["SIZE"] = 1e12; },
         "test.json: powerups.list[0].stats.SIZE: expected a number from 0 to 10, got "
         "1000000000000.0"},
        {"unknown stat", [](json& j) { j["powerups"]["list"][1]["stats"]["LUCK"] = 1; },
         "test.json: powerups.list[1].stats.LUCK: expected one of SIZE, SPEED, ENERGY or RANGE, "
         "got an unknown stat"},
        {"bad colour", [](json& j) { j["powerups"]["list"][0]["color"] = "gold"; },
         "test.json: powerups.list[0].color: expected a colour like \"#ffaa00\", got \"gold\""},
        {"no power-ups", [](json& j) { j["powerups"]["list"] = json::array(); },
         "powerups.list: expected a non-empty array, got []"},
        {"bad layer list", [](json& j) { j["layers"]["ground"] = "Ground"; },
         "layers.ground: expected an array of non-empty strings, got \"Ground\""},
        {"ratio zero", [](json& j) { j["powerups"]["list"][2]["ratio"] = 0; },
         "powerups.list[2].ratio: expected a whole number from 1 to 100, got 0"},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that one row's damage cannot carry over and cause the next
        // row's error.
        json j = Shipped();
        c.damage(j);
        // The second argument is the name that the messages start with; the content comes from the
        // dumped text.
        const auto r = game::ParseDiggingTuning(j.dump(), "test.json");
        // EXPECT lets the remaining rows run after one fails, and c.what tells which row it was.
        EXPECT_FALSE(r.tuning) << c.what;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.what << " gave: " << r.error;
    }
}

} // namespace
} // namespace diggingtest
