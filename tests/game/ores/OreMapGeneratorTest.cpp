/*
 * Checks ore map generation at two levels: the choice of a type for one ore, and the build of a
 * whole map from settings and a seed. The roll tests call FindBand, PickOreType and
 * GenerateOreAtPos directly on hand-made bands. The map tests run GenerateChunks over a four-chunk
 * map and compare its ores with ranges, or with a second Pcg32 that repeats the same draws. The
 * number and order of random draws are therefore part of what is tested: an extra, missing or
 * swapped draw shifts the values that follow.
 */
#include "game/ores/OreMapGenerator.h"

#include "OreTestData.h"

#include <gtest/gtest.h>
#include <vector>

using engine::IVec3;
using engine::Vec3;
using game::ItemDataSO;
using game::NeoOrePreset;
using game::OreMapGenerator;
using game::OreSpawnPreset;
using game::Pcg32;

namespace {

// Distinct assets so that the test sees which entry the walk stopped at.
std::vector<ItemDataSO> Assets(int n) {
    std::vector<ItemDataSO> v;
    for (int i = 0; i < n; ++i) {
        v.push_back({game::OreType::STONE, "entry" + std::to_string(i), i});
    }
    return v;
}

// The band stores pointers into the assets, so the vector passed in must outlive the band and must
// not grow afterwards. There must be at least as many assets as ratios.
NeoOrePreset Band(int depth, const std::vector<ItemDataSO>& assets,
                  const std::vector<int>& ratios) {
    NeoOrePreset b;
    b.depth = depth;
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        b.oreRatio.push_back({&assets[i], ratios[i]});
    }
    return b;
}

// The walk's choice as an entry number, -1 for none.
int Picked(const NeoOrePreset& band, float roll) {
    const ItemDataSO* t = OreMapGenerator::PickOreType(band, roll);
    return t == nullptr ? -1 : t->m_value;
}

} // namespace

TEST(OreRoll, WalkSubtractsRatiosUntilTheRollIsUsedUp) {
    const auto assets = Assets(12);
    const NeoOrePreset sixtyForty = Band(10, assets, {60, 40});
    // 100 - 60 leaves 40, and 40 - 40 leaves 0, so the walk ends at entry 1. A remainder of
    // exactly 0 counts as used up, which is why 60 still picks entry 0 while 60.001 goes on to
    // entry 1.
    EXPECT_EQ(Picked(sixtyForty, 100.0f), 1);
    EXPECT_EQ(Picked(sixtyForty, 60.0f), 0);
    EXPECT_EQ(Picked(sixtyForty, 60.001f), 1);
    EXPECT_EQ(Picked(sixtyForty, 1.0f), 0);
    // Ratios short of 100: the walk runs off the end and keeps the last entry.
    EXPECT_EQ(Picked(Band(10, assets, {30, 30}), 100.0f), 1);
    EXPECT_EQ(Picked(Band(10, assets, {}), 50.0f), -1);
    // A zero entry is taken only when the roll is already used up, which it never is.
    EXPECT_EQ(Picked(Band(10, assets, {0, 100}), 1.0f), 1);
}

TEST(OreRoll, WalkStopsAtTheEleventhEntry) {
    const auto assets = Assets(12);
    const NeoOrePreset ones = Band(10, assets, std::vector<int>(12, 1));
    EXPECT_EQ(Picked(ones, 100.0f), 10); // never the twelfth, however much roll is left
    // Each entry takes 1 from the roll: after ten entries 9.5 has become -0.5, which stops the
    // walk at index 9.
    EXPECT_EQ(Picked(ones, 9.5f), 9);
    EXPECT_EQ(Picked(ones, 10.5f), 10);
}

TEST(OreRoll, FirstBandDeepEnoughWins) {
    const auto assets = Assets(3);
    OreSpawnPreset preset;
    // The bands run from shallow to deep, because the first one whose depth is not less than the
    // ore's wins; with the 200 band in front, it would win at every depth up to 200.
    preset.neoPresets = {Band(10, assets, {100}), Band(30, assets, {0, 100}),
                         Band(200, assets, {0, 0, 100})};
    EXPECT_EQ(OreMapGenerator::FindBand(preset, 0.0f), &preset.neoPresets[0]);
    EXPECT_EQ(OreMapGenerator::FindBand(preset, 10.0f),
              &preset.neoPresets[0]); // the band's deepest point
    EXPECT_EQ(OreMapGenerator::FindBand(preset, 10.001f), &preset.neoPresets[1]);
    EXPECT_EQ(OreMapGenerator::FindBand(preset, 200.0f), &preset.neoPresets[2]);
    EXPECT_EQ(OreMapGenerator::FindBand(preset, 200.5f), nullptr);
}

TEST(OreRoll, OreBelowEveryBandHasNoTypeAndDrawsNoRoll) {
    const auto assets = Assets(2);
    OreSpawnPreset preset;
    preset.neoPresets = {Band(10, assets, {50, 50})};

    Pcg32 rng(3u);
    // A copy holds the same state, so equal next values show that the call drew nothing.
    Pcg32 untouched = rng;
    // Depth is the negated y: -10.5 lies 10.5 deep, just past the only band, which ends at 10. The
    // position is still kept.
    const game::OreData deep = OreMapGenerator::GenerateOreAtPos({1.0f, -10.5f, 2.0f}, preset, rng);
    EXPECT_EQ(deep.m_type, nullptr);
    EXPECT_EQ(deep.m_position, (Vec3{1.0f, -10.5f, 2.0f}));
    EXPECT_EQ(rng.NextU32(), untouched.NextU32());

    Pcg32 replay = rng;
    const game::OreData shallow =
        OreMapGenerator::GenerateOreAtPos({1.0f, -9.5f, 2.0f}, preset, rng);
    const float roll = replay.Range(OreMapGenerator::ROLL_MIN, OreMapGenerator::ROLL_MAX);
    EXPECT_EQ(shallow.m_type, OreMapGenerator::PickOreType(preset.neoPresets[0], roll));
    EXPECT_EQ(rng.NextU32(), replay.NextU32()); // exactly one draw
}

class SmallMap : public ::testing::Test {
protected:
    void SetUp() override {
        settings.m_chunkSize = {2, 2, 2};
        settings.m_mapSize = {4, 4, 2}; // 2 layers x 2 columns x 1 row
        settings.m_numsOfOresPerChunk = 3;
        settings.m_numOfGroundOres = 2;
        settings.m_chunkPadding = {0.25f, 0.25f, 0.25f};
        settings.m_groundHeight = -1.0f;
        settings.m_mapSeed = 99u;
        // The deepest ore can lie at -2 - 1.75 = -3.75, within the second band's 4, so each ore of
        // this map gets a type.
        preset.neoPresets = {Band(1, assets, {100}), Band(4, assets, {50, 50})};
    }

    std::vector<ItemDataSO> assets = Assets(2);
    game::OreGeneratorSettings settings;
    OreSpawnPreset preset;
};

TEST_F(SmallMap, ChunksComeInGenerationOrderWithGroundOresLast) {
    game::OreMapDataSO map;
    map.m_chunkDict[{100, 0, 0}].m_ores.resize(5); // a stale chunk that generation must drop
    OreMapGenerator::GenerateChunks(settings, preset, map);

    std::vector<IVec3> keys;
    for (const auto& [pos, chunk] : map.m_chunkDict) {
        keys.push_back(pos);
        const bool top = pos.y == 0;
        ASSERT_EQ(chunk.m_ores.size(), top ? 5u : 3u);
        for (std::size_t i = 0; i < chunk.m_ores.size(); ++i) {
            const Vec3 p = chunk.m_ores[i].m_position;
            EXPECT_GE(p.x, pos.x + 0.25f);
            EXPECT_LE(p.x, pos.x + 1.75f);
            EXPECT_GE(p.z, pos.z + 0.25f);
            EXPECT_LE(p.z, pos.z + 1.75f);
            const bool ground = i >= 3;
            // Ground ores lie between ground height and the surface, less the padding: -1 + 0.25 =
            // -0.75 up to 0 - 0.25 = -0.25. The others span their chunk, which reaches down from
            // pos.y.
            EXPECT_GE(p.y, ground ? -0.75f : pos.y - 1.75f);
            EXPECT_LE(p.y, ground ? -0.25f : pos.y - 0.25f);
            EXPECT_NE(chunk.m_ores[i].m_type, nullptr);
        }
    }
    // x runs fastest, then y downwards. The map's own iteration has to give this order, as the
    // keys are collected without sorting.
    EXPECT_EQ(keys, (std::vector<IVec3>{{0, 0, 0}, {2, 0, 0}, {0, -2, 0}, {2, -2, 0}}));
    EXPECT_EQ(map.m_seed, 99u);
    EXPECT_EQ(map.m_chunkSize, settings.m_chunkSize);

    OreMapGenerator::ClearChunks(map);
    EXPECT_TRUE(map.m_chunkDict.empty());
}

TEST_F(SmallMap, DrawsXYZThenTheRollForEachOre) {
    game::OreMapDataSO map;
    OreMapGenerator::GenerateChunks(settings, preset, map);

    // Replays the draws by hand: four chunks of three ores (x, y, z, roll), then the ground
    // ores of the two top chunks, column by column.
    Pcg32 rng(settings.m_mapSeed);
    const auto drawOre = [&](float x0, float x1, float y0, float y1, float z0, float z1,
                             const game::OreData& got) {
        // Separate statements fix the order of the draws; as arguments of one function call they
        // could be evaluated in another order.
        const float x = rng.Range(x0, x1);
        const float y = rng.Range(y0, y1);
        const float z = rng.Range(z0, z1);
        const float roll = rng.Range(1.0f, 100.0f);
        EXPECT_EQ(got.m_position, (Vec3{x, y, z}));
        EXPECT_EQ(got.m_type,
                  OreMapGenerator::PickOreType(*OreMapGenerator::FindBand(preset, -y), roll));
    };
    for (const IVec3& pos : {IVec3{0, 0, 0}, IVec3{2, 0, 0}, IVec3{0, -2, 0}, IVec3{2, -2, 0}}) {
        const auto& ores = map.m_chunkDict.at(pos).m_ores;
        for (int n = 0; n < 3; ++n) {
            drawOre(pos.x + 0.25f, pos.x + 1.75f, pos.y - 1.75f, pos.y - 0.25f, 0.25f, 1.75f,
                    ores[n]);
        }
    }
    // Ground ores draw after the last chunk's own ores. Drawing them chunk by chunk would shift
    // the values from the second chunk on.
    for (const IVec3& pos : {IVec3{0, 0, 0}, IVec3{2, 0, 0}}) {
        const auto& ores = map.m_chunkDict.at(pos).m_ores;
        for (int n = 3; n < 5; ++n) {
            drawOre(pos.x + 0.25f, pos.x + 1.75f, -0.75f, -0.25f, 0.25f, 1.75f, ores[n]);
        }
    }
}

TEST_F(SmallMap, SameInputsGiveTheSameMapAndAnotherSeedAnother) {
    game::OreMapDataSO a;
    game::OreMapDataSO b;
    OreMapGenerator::GenerateChunks(settings, preset, a);
    OreMapGenerator::GenerateChunks(settings, preset, b);
    settings.m_mapSeed = 100u;
    game::OreMapDataSO c;
    OreMapGenerator::GenerateChunks(settings, preset, c);
    const Vec3 first = a.m_chunkDict.begin()->second.m_ores[0].m_position;
    EXPECT_EQ(first, b.m_chunkDict.begin()->second.m_ores[0].m_position);
    EXPECT_NE(first, c.m_chunkDict.begin()->second.m_ores[0].m_position);
}
