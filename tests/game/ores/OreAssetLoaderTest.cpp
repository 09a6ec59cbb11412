/*
 * Runs malformed JSON through the three ore parsers and requires a failed result whose error
 * starts with the file name and the path of the bad field. The parameterised suites share the
 * BadDoc row, and their bodies run once per row. The later tests load the checked-in designer
 * files and pass the results to OreDataCheck, which judges values that parse but break a game
 * rule. Items are made or loaded before a preset, because the preset parser takes the item table
 * as an argument.
 */
#include "game/ores/OreAssetLoader.h"

#include "OreTestData.h"
#include "game/ores/OreAssetPaths.h"
#include "game/ores/OreDataCheck.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::OreAssetLoader;
using game::OreDataCheck;
using game::OreType;

namespace {

// One bad document per row. The members point at string literals, so copying a row into the test
// framework leaves nothing dangling.
struct BadDoc {
    const char* name;
    const char* text;
    const char* message; // what the error must say, after "test.json: "
};

// GoogleTest finds this by argument-dependent lookup and uses it when it prints a parameter; it
// must stay in the same namespace as BadDoc.
void PrintTo(const BadDoc& d, std::ostream* os) {
    *os << d.name;
}

// Puts a newline after every entry, so an empty list gives an empty string. Comparing the result
// with "" therefore means "no problems", and a failing comparison prints all of them.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& line : v) {
        s += line + "\n";
    }
    return s;
}

// Three empty fixtures keep the tables apart: a TEST_P body runs for every row instantiated on its
// fixture, so sharing one would send item documents to the preset parser.
class BadItems : public ::testing::TestWithParam<BadDoc> {};
class BadPreset : public ::testing::TestWithParam<BadDoc> {};
class BadSettings : public ::testing::TestWithParam<BadDoc> {};

// The row name becomes the end of the test's name, so it must be unique within its suite and hold
// no spaces or punctuation.
std::string Named(const ::testing::TestParamInfo<BadDoc>& info) {
    return info.param.name;
}

} // namespace

TEST_P(BadItems, NameTheFileAndTheField) {
    const auto r = OreAssetLoader::ParseOreItems(GetParam().text, "test.json");
    ASSERT_FALSE(r.ok());
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a prefix test.
    EXPECT_EQ(r.error().rfind("test.json: ", 0), 0u) << r.error();
    EXPECT_NE(r.error().find(GetParam().message), std::string::npos) << r.error();
}

// All rows but NoItems also lack most of the ore types, yet the error must contain the narrower
// fault. In Twice, for example, the second STONE has to be reported even though COPPER is absent
// as well.
INSTANTIATE_TEST_SUITE_P(
    Docs, BadItems,
    ::testing::Values(
        BadDoc{"NoItems", "{}", "items: expected an array, but the field is missing"},
        BadDoc{"UnknownType", R"({"items": [{"type": "RUBY", "name": "x", "value": 1}]})",
               "items[0].type: expected one of STONE, COPPER, IRON, SILVER, GOLD, PLATINUM or "
               "DIAMOND, got \"RUBY\""},
        BadDoc{"NegativeValue", R"({"items": [{"type": "STONE", "name": "x", "value": -3}]})",
               "items[0].value: expected a whole number of at least 0, got -3"},
        BadDoc{"EmptyTerm", R"({"items": [{"type": "STONE", "name": "", "value": 1}]})",
               "items[0].name: expected a non-empty string, got \"\""},
        BadDoc{"Misspelt", R"({"items": [{"type": "STONE", "name": "x", "vaule": 1}]})",
               "items[0].vaule: expected one of type, name, value, got an unknown field"},
        BadDoc{
            "Twice",
            R"({"items": [{"type": "STONE", "name": "x", "value": 1}, {"type": "STONE", "name": "y", "value": 2}]})",
            "items[1].type: expected each ore type once, got STONE again (first at items[0])"},
        BadDoc{"Incomplete", R"({"items": [{"type": "STONE", "name": "x", "value": 1}]})",
               "items: expected an entry for every ore type, got none for COPPER"}),
    Named);

TEST_P(BadPreset, NameTheFileAndTheField) {
    const auto items = ores_test::MakeItems();
    const auto r = OreAssetLoader::ParseOreSpawnPreset(GetParam().text, "test.json", items);
    ASSERT_FALSE(r.ok());
    // Joining the file name and the message demands that the field path follows the name directly.
    EXPECT_NE(r.error().find(std::string("test.json: ") + GetParam().message), std::string::npos)
        << r.error();
}

// Band 0 of NoRatios has an empty oreRatio array and the error must still name band 1, so an empty
// list is not what the parser reports here; CheckSpawnPreset handles that below. The BadType row
// shows that type names are case sensitive.
INSTANTIATE_TEST_SUITE_P(
    Docs, BadPreset,
    ::testing::Values(
        BadDoc{"NoRatios", R"({"neoPresets": [{"depth": 10, "oreRatio": []}, {"depth": 20}]})",
               "neoPresets[1].oreRatio: expected an array, but the field is missing"},
        BadDoc{"BadType",
               R"({"neoPresets": [{"depth": 10, "oreRatio": [{"type": "stone", "ratio": 100}]}]})",
               "neoPresets[0].oreRatio[0].type: expected one of STONE, COPPER, IRON, SILVER, "
               "GOLD, PLATINUM or DIAMOND, got \"stone\""},
        BadDoc{
            "NoRatio", R"({"neoPresets": [{"depth": 10, "oreRatio": [{"type": "STONE"}]}]})",
            "neoPresets[0].oreRatio[0].ratio: expected a whole number, but the field is missing"}),
    Named);

TEST_P(BadSettings, NameTheFileAndTheField) {
    const auto r = OreAssetLoader::ParseOreGeneratorSettings(GetParam().text, "test.json");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find(std::string("test.json: ") + GetParam().message), std::string::npos)
        << r.error();
}

// A macro rather than a constant, because adjacent literals are joined at compile time and the
// result must remain one const char*. It supplies valid remaining fields, leaving the seed as the
// bad one.
#define SETTINGS_REST                                                                              \
    R"("numsOfOresPerChunk": 4, "mapSize": [35, 200, 35], "numOfGroundOres": 1, "groundHeight": -2)"
INSTANTIATE_TEST_SUITE_P(
    Docs, BadSettings,
    ::testing::Values(
        BadDoc{
            "NegativeSeed",
            R"({"mapSeed": -1, "chunkSize": [7, 10, 7], "chunkPadding": [0.5, 0.5, 0.5], )" SETTINGS_REST
            "}",
            "mapSeed: expected a whole number of at least 0, got -1"},
        BadDoc{
            "NoGroundHeight",
            R"({"mapSeed": 1, "numsOfOresPerChunk": 4, "chunkSize": [7, 10, 7], "mapSize": [35, 200, 35], "chunkPadding": [0.5, 0.5, 0.5], "numOfGroundOres": 1})",
            "groundHeight: expected a number, but the field is missing"}),
    Named);
#undef SETTINGS_REST

// Keys with a leading underscore are ignored, even when the rest matches a real field: the 7 in
// _numsOfOresPerChunk must not replace the 4.
TEST(OreAssetLoader, DesignerNotesAreSkipped) {
    const auto r = OreAssetLoader::ParseOreGeneratorSettings(
        R"({"_comment": "x", "mapSeed": 18446744073709551615, "numsOfOresPerChunk": 4, "_numsOfOresPerChunk": 7,
            "chunkSize": [7, 10, 7], "mapSize": [35, 200, 35], "chunkPadding": [0.5, 0.25, 1],
            "numOfGroundOres": 1, "groundHeight": -2})",
        "test.json");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().m_numsOfOresPerChunk, 4);
    // This is the largest unsigned 64-bit value. A seed that passed through a double would round
    // up to 2^64 and no longer fit.
    EXPECT_EQ(r.value().m_mapSeed, 18446744073709551615ull);
    // Exact comparison works because 0.5, 0.25 and 1 have exact float forms. The last one is
    // written as an integer in the document and must still be accepted.
    EXPECT_EQ(r.value().m_chunkPadding, (engine::Vec3{0.5f, 0.25f, 1.0f}));
}

// The checked-in designer data.
class ShippedOreData : public ::testing::Test {
protected:
    game::OreAssetPaths paths = game::OreAssetPaths::UnderRoot(ores_test::SourceRoot());
};

TEST_F(ShippedOreData, LoadsAndKeepsEveryDesignRule) {
    // Every load is asserted before its value is used, since the preset needs the items and the
    // checks need the settings.
    const auto items = OreAssetLoader::LoadOreItems(paths.m_items);
    ASSERT_TRUE(items.ok()) << items.error();
    const auto settings = OreAssetLoader::LoadOreGeneratorSettings(paths.m_settings);
    ASSERT_TRUE(settings.ok()) << settings.error();
    const auto preset = OreAssetLoader::LoadOreSpawnPreset(paths.m_preset, items.value());
    ASSERT_TRUE(preset.ok()) << preset.error();

    EXPECT_EQ(Joined(OreDataCheck::CheckGeneratorSettings(settings.value())), "");
    // The settings go in too, because the deepest band is measured against the map's depth.
    EXPECT_EQ(Joined(OreDataCheck::CheckSpawnPreset(preset.value(), settings.value())), "");
    // These sizes give 5 x 20 x 5 = 500 chunks, a count the map tests also expect.
    EXPECT_EQ(settings.value().m_chunkSize, (engine::IVec3{7, 10, 7}));
    EXPECT_EQ(settings.value().m_mapSize, (engine::IVec3{35, 200, 35}));
    // Rarer ores sell for more: the selling table and the upgrade curve rely on it.
    for (int t = 1; t < game::ORE_TYPE_COUNT; ++t) {
        // Strictly greater, so two neighbouring types at the same price fail. The loop starts at 1
        // because it looks back at t - 1, and it relies on the enum running from commonest to
        // rarest.
        EXPECT_GT(items.value().Get(static_cast<OreType>(t)).m_value,
                  items.value().Get(static_cast<OreType>(t - 1)).m_value);
    }
}

TEST(OreDataCheck, CatchesBandsThatBreakTheRules) {
    const auto items = ores_test::MakeItems();
    // The bands hold pointers into items, so items has to outlive every preset built here.
    const game::ItemDataSO* stone = &items.Get(OreType::STONE);
    const game::ItemDataSO* gold = &items.Get(OreType::GOLD);
    const game::OreGeneratorSettings settings; // map depth 200
    struct Case {
        std::vector<game::NeoOrePreset> bands;
        const char* problem;
    };
    // The rows isolate rules where they can. 110 and -10 add up to 100, so the sum alone would not
    // expose the negative ratio, and two bands at depth 50 show that equal depth is refused as
    // well as shallower.
    const std::vector<Case> cases = {
        {{{100, {{stone, 100}}}, {190, {{stone, 60}, {gold, 40}}}},
         "the deepest band reaches depth 190 but the map goes down to 200"},
        {{{200, {{stone, 60}, {gold, 30}}}},
         "neoPresets[0] (depth 200): the ratios add up to 90, not 100"},
        {{{200, {{stone, 110}, {gold, -10}}}},
         "neoPresets[0] (depth 200).oreRatio[1].ratio is -10"},
        {{{50, {{stone, 100}}}, {50, {{gold, 100}}}, {200, {{gold, 100}}}},
         "neoPresets[1] (depth 50) is not deeper"},
        {{{200, std::vector<game::NeoOreRatio>(12, {stone, 5})}},
         "has 12 entries; the roll never goes past the first 11"},
        {{{200, {{nullptr, 100}}}}, "oreRatio[0] has no ore type"},
        {{{200, {}}}, "has no ore entries"},
        {{}, "neoPresets is empty"},
    };
    for (const Case& c : cases) {
        game::OreSpawnPreset preset;
        preset.neoPresets = c.bands;
        const std::string problems = Joined(OreDataCheck::CheckSpawnPreset(preset, settings));
        // A substring search, because one preset may break several rules: twelve entries of 5 add
        // up to 60, so a complaint about the sum may stand beside the expected line.
        EXPECT_NE(problems.find(c.problem), std::string::npos)
            << "expected: " << c.problem << "\ngot: " << problems;
    }
    // The counterpart to the bad cases: rising depths, a last band at exactly 200 and ratios of
    // 100 and 60 + 40 must produce no complaint.
    game::OreSpawnPreset good;
    good.neoPresets = {{10, {{stone, 100}}}, {200, {{stone, 60}, {gold, 40}}}};
    EXPECT_EQ(Joined(OreDataCheck::CheckSpawnPreset(good, settings)), "");
}

TEST(OreDataCheck, CatchesSettingsThatBreakTheLayout) {
    struct Case {
        // The lambdas below capture nothing, so they convert to this plain function pointer and
        // their auto parameter takes its type from it.
        void (*change)(game::OreGeneratorSettings&);
        const char* problem;
    };
    // Several values sit just past a limit: 36 is one more than five chunks of 7, and 3.5 is
    // exactly half a chunk, so the half itself is refused. A ground height of -12 lies below the
    // 10-deep top layer, while -0.5 is inside it but too near the surface.
    const Case cases[] = {
        {[](auto& s) { s.m_chunkSize.y = 0; }, "chunkSize.y is 0"},
        {[](auto& s) { s.m_mapSize.x = 36; },
         "mapSize.x is 36; it must be a positive whole number of chunks of 7"},
        {[](auto& s) { s.m_chunkPadding.z = 3.5f; }, "chunkPadding.z is 3.5"},
        {[](auto& s) { s.m_chunkPadding.x = -0.1f; }, "chunkPadding.x is -0.1"},
        {[](auto& s) { s.m_numsOfOresPerChunk = -1; }, "numsOfOresPerChunk is -1"},
        {[](auto& s) { s.m_groundHeight = -12.0f; }, "it must stay within the top layer"},
        {[](auto& s) { s.m_groundHeight = -0.5f; }, "so the ground ores have room"},
    };
    // The defaults must pass first, because every case starts from them and changes a single
    // field.
    EXPECT_EQ(Joined(OreDataCheck::CheckGeneratorSettings(game::OreGeneratorSettings{})), "");
    for (const Case& c : cases) {
        game::OreGeneratorSettings s;
        c.change(s);
        const std::string problems = Joined(OreDataCheck::CheckGeneratorSettings(s));
        EXPECT_NE(problems.find(c.problem), std::string::npos)
            << "expected: " << c.problem << "\ngot: " << problems;
    }
}
