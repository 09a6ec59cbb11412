// The design-time generation of the rare finds: bands by height, the weighted walk, the
// floors, the design rules, and the checked-in map reproduced byte for byte.
#include "game/finds/RareMapGeneration.h"

#include "game/finds/RareMapBuilder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using game::RareBand;
using game::RareMapGeneration;

std::filesystem::path Root() {
    return OREVEIN_TEST_SOURCE_DIR;
}

// Entry types are named "t0", "t1" and so on after their index, so the ratios are what the tests
// vary. An empty ratio list gives a band with no entries, which the weighted walk is also tested
// on.
RareBand Band(int depth, std::vector<int> ratios) {
    RareBand b;
    b.depth = depth;
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        b.rareRatio.push_back({"t" + std::to_string(i), ratios[i]});
    }
    return b;
}

TEST(RareMapGenerationTest, AHeightFallsInTheFirstBandReachingDownToItOrInTheLast) {
    const std::vector<RareBand> bands = {Band(-30, {1}), Band(-80, {1}), Band(-140, {1})};
    // Depths are negative and a band includes its own depth: -30.0 still falls in band 0, while
    // -30.5 is past it and goes to band 1. Below the last depth there is no further band, so -500
    // stays in band 2.
    const std::vector<std::pair<float, int>> cases = {{-4.0f, 0},  {-30.0f, 0},  {-30.5f, 1},
                                                      {-80.0f, 1}, {-100.0f, 2}, {-500.0f, 2}};
    for (const auto& [height, band] : cases) {
        EXPECT_EQ(RareMapGeneration::BandOf(bands, height), band) << height;
    }
    // With a single band the last band is also the first, so a height far below its depth still
    // gives index 0 and not an index past the end.
    EXPECT_EQ(RareMapGeneration::BandOf(std::vector<RareBand>{Band(-10, {1})}, -50.0f), 0);
}

TEST(RareMapGenerationTest, TheWeightedWalkStopsWhereTheRollRunsOut) {
    struct Case {
        std::vector<int> ratios;
        int d;
        int entry;
    };
    // The roll is reduced by each ratio in turn, and the walk stops at the entry that brings it to
    // 0 or less. Over {1, 2, 4}, roll 3 becomes 2 and then 0, so it stops at entry 1; roll 4
    // becomes 3, 1 and then -3, so it reaches entry 2. A band without entries gives -1, which
    // callers must not use as an index.
    const std::vector<Case> cases = {
        {{1, 1}, 1, 0}, // the only roll of a 1:1 band: always the first
        {{1, 2, 4}, 1, 0}, {{1, 2, 4}, 2, 1}, {{1, 2, 4}, 3, 1}, {{1, 2, 4}, 4, 2},
        {{1, 2, 4}, 6, 2}, {{3}, 1, 0},       {{}, 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RareMapGeneration::PickEntry(Band(0, c.ratios), c.d), c.entry)
            << "roll " << c.d << " over " << c.ratios.size() << " entries";
    }
}

TEST(RareMapGenerationTest, FindsLieInTheirFloorsInsideTheMapAndAOneToOneBandGivesItsFirst) {
    // The band {1, 1} can only be rolled as 1, so its second entry is never drawn. That makes the
    // shallow floors predictable whatever the seed is, while {2, 5} leaves room for both entries.
    const std::vector<RareBand> bands = {Band(-20, {1, 1}), Band(-100, {2, 5})};
    game::RareFloors floors{
        .startingHeight = 4.0f, .floorHeight = 10.0f, .floorAmount = 5, .currentHeight = -1.0f};
    game::Pcg32 rng(99);
    // Three finds on each of 5 floors give the 15 draws asserted next. That assertion stops the
    // test early, because the loop below works out floors from the index.
    const auto draws = RareMapGeneration::Generate(bands, floors, {35, 200, 20}, 3, rng);
    ASSERT_EQ(draws.size(), 15u);
    // An entry index here is 0 or 1, so adding the indexes up counts how often the second entry
    // came out among the nine draws of the three deeper floors.
    int deepSecond = 0;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // Draws come floor by floor, three at a time: indexes 0 to 2 are floor 0 and index 14 is
        // floor 4. Changing the order in which Generate emits them would break this calculation.
        const int floor = static_cast<int>(i / 3);
        // startingHeight is given as 4 but lies below ground, so the tops are -4, -14, -24, -34
        // and -44, and each floor reaches 10 further down.
        const float top = -4.0f - 10.0f * static_cast<float>(floor);
        const auto& d = draws[i];
        EXPECT_LE(d.position.y, top);
        EXPECT_GE(d.position.y, top - 10.0f);
        EXPECT_GE(d.position.x, 0.0f);
        EXPECT_LT(d.position.x, 35.0f);
        EXPECT_LT(d.position.z, 20.0f);
        EXPECT_EQ(d.position.x, std::floor(d.position.x)); // whole metres
        // The band goes with the top of the floor, not with the height of the find. Floor 1 spans
        // -14 to -24 and so crosses the first band's depth of -20, yet all its finds are expected
        // in band 0. Floor 2, with its top at -24, is the first to use band 1.
        if (top >= -20.0f) {
            EXPECT_EQ(d.band, 0);
            EXPECT_EQ(d.entry, 0);
        } else {
            EXPECT_EQ(d.band, 1);
            deepSecond += d.entry;
        }
    }
    EXPECT_GT(deepSecond, 0); // the 2:5 band gives its second entry too
    // The first generator has already moved on, so a new one with the same seed is needed to show
    // that equal seeds give equal positions.
    game::Pcg32 again(99);
    const auto repeat = RareMapGeneration::Generate(bands, floors, {35, 200, 20}, 3, again);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(repeat[i].position, draws[i].position);
    }
}

TEST(RareMapBuilderTest, TheDesignRulesNameEveryUnknownAssetAndABandWorthLessThanTheOneAbove) {
    std::string error;
    auto design = game::RareFindsDesign::Load(Root() / "data/assets/rare_finds.json", error);
    ASSERT_TRUE(design.has_value()) << error;
    const auto names =
        game::RareMapBuilder::LoadPowerupNames(Root() / "data/tuning/digging.json", error);
    ASSERT_TRUE(names.has_value()) << error;
    // Check reports problems as text, and an empty string means it found none. The shipped design
    // has to pass before altered copies of it can prove anything.
    EXPECT_EQ(game::RareMapBuilder::Check(*design, *names, "rare.json"), "");

    // The whole report is compared, so it also fixes the order, shovels before coins, the index
    // path of each entry, and that an unknown type draws no further complaint about its band.
    auto broken = *design;
    broken.shovelBands[1].rareRatio[0].type = "powerup_gold_blade";
    broken.coinBands[0].rareRatio[0].type = "coin_ruby";
    EXPECT_EQ(game::RareMapBuilder::Check(broken, *names, "rare.json"),
              "rare.json: shovelBands[1].rareRatio[0].type: expected a power-up of the digging "
              "tuning, got \"powerup_gold_blade\"\n"
              "rare.json: coinBands[0].rareRatio[0].type: expected a coin bag of \"coins\", got "
              "\"coin_ruby\"\n");

    auto poorer = *design;
    // The contents of the first and last coin bands trade places, then their depths are swapped
    // back. The depths stay in their old order, and just the worth is wrong: the old band 3 now
    // lies above band 1.
    std::swap(poorer.coinBands[0], poorer.coinBands[3]);
    std::swap(poorer.coinBands[0].depth, poorer.coinBands[3].depth);
    const std::string problems = game::RareMapBuilder::Check(poorer, *names, "rare.json");
    // The message is searched for instead of comparing the whole report, because the swap can also
    // leave coinBands[3] poorer than the band above it, which would add another line.
    EXPECT_NE(problems.find("rare.json: coinBands[1]: expected a band worth at least the one "
                            "above it"),
              std::string::npos)
        << problems;
}

TEST(RareMapBuilderTest, TheCheckedInMapIsWhatTheDesignerFilesMakeByteForByte) {
    std::string error;
    const auto paths = game::RareAssetPaths::UnderRoot(Root());
    const auto text = game::RareMapBuilder::BuildMapText(paths, error);
    ASSERT_TRUE(text.has_value()) << error;
    // Binary mode keeps the line ends as they are on disk; text mode would translate them on some
    // platforms and hide a difference in bytes.
    std::ifstream in(paths.m_map, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string checkedIn((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
    // A file that cannot be opened yields no characters, so an empty string covers both an absent
    // map and an empty one.
    ASSERT_FALSE(checkedIn.empty()) << paths.m_map << " is missing; run raremap_gen";
    // A plain truth check is used so that a mismatch prints the short advice; EXPECT_EQ would
    // print both complete maps.
    EXPECT_TRUE(checkedIn == *text) << paths.m_map << " is out of date; run raremap_gen";

    // And it reads back as the lists it was written from, every kind present.
    const auto map = game::RareMapFile::Parse(*text, "rare_map.json", error);
    ASSERT_TRUE(map.has_value()) << error;
    auto design = game::RareFindsDesign::Load(paths.m_design, error);
    ASSERT_TRUE(design.has_value()) << error;
    // The amounts in the design are per floor, so each list must hold the floor count times its
    // own amount.
    const auto floors = static_cast<std::size_t>(design->floors.floorAmount);
    EXPECT_EQ(map->shovels.size(), floors * static_cast<std::size_t>(design->shovelAmount));
    EXPECT_EQ(map->coins.size(), floors * static_cast<std::size_t>(design->coinAmount));
    EXPECT_EQ(map->chests.size(), floors * static_cast<std::size_t>(design->chestAmount));
    // Writing the parsed map again must give the same text, so neither Parse nor ToText may lose
    // or reorder anything.
    EXPECT_EQ(map->ToText(), *text);
}

} // namespace
