// The cave chests' saved flags: written once, '0' to '1' only, read back in the next game,
// and kept whole when a build changes the number of chests.
#include "EconomyFixture.h"
#include "engine/store/Prefs.h"
#include "game/caves/CaveChestManager.h"
#include "game/caves/ChestFlags.h"
#include "game/caves/ChestNormal.h"
#include "game/model/PrefKeys.h"
#include "game/model/RunStats.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using game::ChestFlags;

std::string StoredFlags() {
    return engine::Prefs::GetString(game::PrefKeys::CAVE_CHESTS, "missing");
}

class CaveChestTest : public economytest::EconomyFixture {
protected:
    // One game: a manager with `count` chests, woken and run for a frame.
    std::vector<game::ChestNormal*> StartGame(int count) {
        scene->DestroyAll();
        scene = &runtime.scenes().LoadScene(engine::SceneDefinition{"game", {}});
        auto& made = Make("manager").AddComponent<game::CaveChestManager>();
        std::vector<game::ChestNormal*> chests;
        for (int i = 0; i < count; ++i) {
            auto& chest = Make("chest" + std::to_string(i)).AddComponent<game::ChestNormal>();
            chest.m_index = -7; // the manager hands out the real ones
            chests.push_back(&chest);
        }
        made.m_chests.assign(chests.begin(), chests.end());
        manager = &made;
        Frames(1);
        return chests;
    }
    game::CaveChestManager* manager = nullptr;
};

TEST_F(CaveChestTest, TheFirstGameStoresClosedFlagsAndAnOpenedChestStaysGoneInTheNext) {
    auto chests = StartGame(3);
    EXPECT_EQ(StoredFlags(), "000");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chests[i]->m_index, i);
        EXPECT_TRUE(chests[i]->gameObject().activeSelf());
    }

    chests[1]->ClickInteract();
    EXPECT_EQ(StoredFlags(), "010") << "written at the interact, before the lid has opened";
    EXPECT_EQ(game::RunStats::Current().chestsOpened, 1);

    chests = StartGame(3);
    EXPECT_TRUE(chests[0]->gameObject().activeSelf());
    EXPECT_FALSE(chests[1]->gameObject().activeSelf());
    EXPECT_TRUE(chests[2]->gameObject().activeSelf());
    EXPECT_EQ(StoredFlags(), "010");
}

TEST_F(CaveChestTest, ASecondPressOpensNothingMore) {
    auto chests = StartGame(2);
    chests[0]->ClickInteract();
    chests[0]->ClickInteract();
    EXPECT_EQ(game::RunStats::Current().chestsOpened, 1);
    EXPECT_EQ(StoredFlags(), "10");
}

// A build with more chests than the stored flags pads them closed; one with fewer reads its
// own and keeps the rest, so a chest that comes back later is still opened.
TEST_F(CaveChestTest, AChangedChestCountPadsOrKeepsTheFlagsAndNeverLosesAnOpenedOne) {
    engine::Prefs::SetString(game::PrefKeys::CAVE_CHESTS, "01");
    auto chests = StartGame(4);
    EXPECT_EQ(StoredFlags(), "0100");
    EXPECT_FALSE(chests[1]->gameObject().activeSelf());
    EXPECT_TRUE(chests[3]->gameObject().activeSelf());

    engine::Prefs::SetString(game::PrefKeys::CAVE_CHESTS, "0011");
    chests = StartGame(3);
    EXPECT_FALSE(chests[2]->gameObject().activeSelf());
    chests[0]->ClickInteract();
    EXPECT_EQ(StoredFlags(), "1011");

    chests = StartGame(4);
    EXPECT_FALSE(chests[3]->gameObject().activeSelf()) << "the fourth chest's flag was kept";
}

TEST(ChestFlags, FitAndMark) {
    struct Case {
        const char* stored;
        int count;
        const char* fitted;
    };
    const Case cases[] = {
        {"empty", 3, "000"}, {"", 2, "00"},    {"1", 3, "100"},
        {"0110", 2, "0110"}, {"empty", 0, ""}, {"x1", 2, "x1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChestFlags::Fit(c.stored, c.count), c.fitted) << c.stored << " / " << c.count;
    }
    EXPECT_FALSE(ChestFlags::IsOpened("x1", 0)) << "an unknown character reads as closed";
    EXPECT_TRUE(ChestFlags::IsOpened("x1", 1));
    EXPECT_FALSE(ChestFlags::IsOpened("1", 5));
    EXPECT_FALSE(ChestFlags::IsOpened("1", -1));

    std::string flags = "0";
    ChestFlags::MarkOpened(flags, 3);
    EXPECT_EQ(flags, "0001");
    ChestFlags::MarkOpened(flags, -1);
    EXPECT_EQ(flags, "0001");
}

TEST_F(CaveChestTest, OneOpeningIsRequestedPerChestHalfASecondApart) {
    StartGame(3); // no terrain: the requests are counted, not sent
    Seconds(0.4);
    EXPECT_EQ(manager->openingsRequested(), 0);
    Seconds(0.2);
    EXPECT_EQ(manager->openingsRequested(), 1);
    Seconds(0.5);
    EXPECT_EQ(manager->openingsRequested(), 2);
    Seconds(1.0);
    EXPECT_EQ(manager->openingsRequested(), 3) << "opened chests included, then it stops";
}

} // namespace
