// The runtime side of the ore map: unlocking chunks at dig points and blasts, the start-up
// restore of earlier games' chunks, and the status strings the ores leave behind.
#include "OreSceneFixture.h"

#include <algorithm>

namespace ores_test {
namespace {

using engine::IVec3;
using engine::Vec3;

class OreSpawnTest : public OreSceneFixture {
protected:
    OreSpawnTest() { Steps(1); }
};

// The saved string holds one character per ore, at the ore's index in the chunk: 0 in the ground,
// 1 collected, 2 knocked loose. Chunk (0, 0, 0) has three ores, hence 000.
TEST_F(OreSpawnTest, FirstUnlockSavesOneZeroPerOreAndSpawnsTheChunkOnce) {
    generator->Dig({3.5f, -0.2f, 3.9f});
    EXPECT_EQ(Status({0, 0, 0}), "000");
    EXPECT_EQ(store->PendingCount(), 0u) << "the new status string is flushed at once";
    ASSERT_EQ(ActiveOres().size(), 3u);
    EXPECT_EQ(ActiveOres()[1]->transform().position(), Vec3(3.0f, -4.0f, 3.0f));
    EXPECT_EQ(ActiveOres()[1]->m_data.m_type->m_type, game::OreType::GOLD);
    EXPECT_EQ(ActiveOres()[1]->m_oreIndex, 1);
    EXPECT_EQ(ActiveOres()[1]->m_chunkPos, IVec3(0, 0, 0));

    // y -9 is still in the top layer, which spans 0 to -10. Neither way of unlocking may spawn or
    // count the chunk again.
    generator->Dig({1.0f, -9.0f, 6.0f}); // the same chunk again
    generator->UnlockChunkAtChunkPos({0, 0, 0});
    Steps(2);
    EXPECT_EQ(ActiveOres().size(), 3u);
    EXPECT_EQ(game::RunStats::Current().chunksUnlocked, 1);
    EXPECT_EQ(game::RunStats::Current().oresSpawned, 3);
}

TEST_F(OreSpawnTest, SpawnedOresLieStillOnTheItemLayerUntilReached) {
    generator->UnlockChunkAtChunkPos({7, -10, 7});
    Steps(10);
    ASSERT_EQ(ActiveOres().size(), 1u);
    game::TestOre& ore = *ActiveOres()[0];
    // Centre of the chunk: 7 + 3.5, -10 - 5, 7 + 3.5. The exact match after ten steps shows that
    // the ore has not fallen.
    EXPECT_EQ(ore.transform().position(), Vec3(10.5f, -15.0f, 10.5f));
    EXPECT_EQ(ore.gameObject().layer, engine::LayerMask::NameToLayer("Ore"));
    EXPECT_FALSE(ore.m_engaged);
    EXPECT_FALSE(ore.m_launched);
}

TEST_F(OreSpawnTest, PositionsThatAreNotChunksOfTheMapUnlockNothing) {
    // The map's chunks start at x and z 0 or 7 and y 0 or -10. The first three positions lie one
    // chunk outside it; (3, 0, 0) is inside but not where a chunk starts.
    for (const IVec3& c : {IVec3(14, 0, 0), IVec3(0, -20, 0), IVec3(0, 10, 0), IVec3(3, 0, 0)}) {
        generator->UnlockChunkAtChunkPos(c);
        EXPECT_FALSE(HasStatus(c)) << c.x << "," << c.y << "," << c.z;
    }
    EXPECT_TRUE(ActiveOres().empty());
}

TEST_F(OreSpawnTest, BlastNearACornerUnlocksEveryChunkOfTheMapAroundIt) {
    // (7, -10, 7) is where all eight chunks of the small map meet.
    generator->DigChunkAroundPos({7.01f, -9.99f, 7.01f});
    int unlocked = 0;
    for (const auto& [pos, chunk] : map.m_chunkDict) {
        unlocked += HasStatus(pos) ? 1 : 0;
    }
    EXPECT_EQ(unlocked, 8);
    EXPECT_EQ(ActiveOres().size(), 3u + 7u);
    // The count would exceed 8 if neighbours outside the map were unlocked too; the loop above
    // sees only the map's own chunks.
    EXPECT_EQ(game::RunStats::Current().chunksUnlocked, 8);
}

TEST_F(OreSpawnTest, RestartRespawnsInGroundOresStillAndLooseOresLooseButNeverCollectedOnes) {
    // An earlier game: the copper was picked up, the stone knocked loose; the gold is buried.
    store->SetString("(0, 0, 0)", "102");
    store->SetString("(7, 0, 0)", "0");
    // Only chunks with a saved string come back: from 102 the gold and the stone, from the single
    // 0 the stone of (7, 0, 0), which makes three ores.
    generator->InitiateExistingChunks();
    const std::vector<game::TestOre*> ores = ActiveOres();
    ASSERT_EQ(ores.size(), 3u);
    EXPECT_EQ(ores[0]->m_data.m_type->m_type, game::OreType::GOLD);
    EXPECT_FALSE(ores[0]->m_launched);
    EXPECT_EQ(ores[1]->m_data.m_type->m_type, game::OreType::STONE);
    EXPECT_TRUE(ores[1]->m_launched);
    EXPECT_TRUE(ores[1]->m_engaged);
    EXPECT_EQ(ores[2]->m_chunkPos, IVec3(7, 0, 0));
    EXPECT_EQ(generator->m_chunkPosList, (std::vector<IVec3>{{0, 0, 0}, {7, 0, 0}}));

    // The loose stone starts at its generated place and is thrown upwards.
    EXPECT_EQ(ores[1]->transform().position(), Vec3(5.0f, -6.0f, 5.0f));
    Steps(5);
    EXPECT_GT(ores[1]->transform().position().y, -6.0f);
    EXPECT_EQ(ores[1]->gameObject().layer, engine::LayerMask::NameToLayer("Collectable"));

    // Digging there later spawns nothing more, and the saved string is left as it was.
    generator->Dig({1.0f, -1.0f, 1.0f});
    EXPECT_EQ(ActiveOres().size(), 3u);
    EXPECT_EQ(Status({0, 0, 0}), "102");
    // Neither restoring a chunk nor digging in it again counts as an unlock.
    EXPECT_EQ(game::RunStats::Current().chunksUnlocked, 0);
}

struct TakeCase {
    const char* name;
    const char* saved; // nullptr: no string saved
    bool launched;
    const char* expected; // "<none>": nothing written
    const char* log;      // expected in the log, "" for nothing
};

// The parameter comes through WithParamInterface because OreSpawnTest already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class TakeOreTest : public OreSpawnTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(TakeOreTest, WritesTheOresCharacterAndLogsDamagedStrings) {
    const TakeCase& c = GetParam();
    if (c.saved != nullptr) {
        store->SetString("(0, 0, 0)", c.saved);
        // Flushed here so that the zero pending count below tells only of what TakeOre wrote.
        store->Save();
    }
    engine::GameObject& o = scene->CreateObject("ore");
    auto& ore = o.AddComponent<game::TestOre>();
    // Index 1 is the gold, so the middle character of a three-ore string is the one that changes.
    ore.SetData(map.m_chunkDict[{0, 0, 0}].m_ores[1], {0, 0, 0}, 1);
    LogCapture log;
    generator->TakeOre(ore, c.launched);
    EXPECT_EQ(Status({0, 0, 0}), c.expected);
    EXPECT_EQ(store->PendingCount(), 0u);
    if (std::string(c.log).empty()) {
        EXPECT_EQ(log.text(), "");
    } else {
        EXPECT_NE(log.text().find(c.log), std::string::npos) << log.text();
    }
}

// A launch writes 2 and a pickup 1, and a 1 is not turned back into a 2. A short string is first
// filled with zeros to the chunk's three ores, so 0 becomes 000 and then 020; one that is too long
// keeps its length, so 00000 becomes 01000.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeOreTest,
    ::testing::Values(TakeCase{"Launched", "000", true, "020", ""},
                      TakeCase{"Collected", "020", false, "010", ""},
                      TakeCase{"CollectedStaysCollected", "010", true, "010", ""},
                      TakeCase{"Missing", nullptr, false, "<none>", "loi k get duoc block"},
                      TakeCase{"Empty", "", false, "", "loi k get duoc block"},
                      TakeCase{"ShortStringPaddedAndWritten", "0", true, "020",
                               "so luong Ore trong playerpref != Ore trong SO"},
                      TakeCase{"LongStringWrittenInPlace", "00000", false, "01000",
                               "so luong Ore trong playerpref != Ore trong SO"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(OreSpawnTest, AnOreOfAChunkOutsideTheMapChangesNothing) {
    engine::GameObject& o = scene->CreateObject("ore");
    auto& ore = o.AddComponent<game::TestOre>();
    // The ore data is real, but the map ends at x 14, so no chunk (21, 0, 0) exists. Unlike a
    // missing string, this is not logged.
    ore.SetData(map.m_chunkDict[{0, 0, 0}].m_ores[0], {21, 0, 0}, 0);
    LogCapture log;
    generator->TakeOre(ore, false);
    EXPECT_FALSE(HasStatus({21, 0, 0}));
    EXPECT_EQ(log.text(), "");
}

} // namespace
} // namespace ores_test
