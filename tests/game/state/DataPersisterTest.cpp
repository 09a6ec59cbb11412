#include "game/state/DataPersister.h"

#include "StateFixture.h"
#include "game/state/GameManager.h"
#include "support/FaultyVfs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class DataPersisterTest : public statetest::StateFixture {
protected:
    DataPersisterTest() {
        engine::GameObject& gmObject = scene->CreateObject("GameManager");
        gm = &gmObject.AddComponent<game::GameManager>();
        engine::GameObject& go = scene->CreateObject("DataPersister");
        go.SetActive(false);
        persister = &go.AddComponent<game::DataPersister>();
        persister->m_saveInterval = 2.0f;
        go.SetActive(true);
    }
    [[nodiscard]] std::size_t Saves() const {
        return static_cast<std::size_t>(persister->saveCount());
    }

    game::GameManager* gm = nullptr;
    game::DataPersister* persister = nullptr;
};

} // namespace

TEST_F(DataPersisterTest, SavesOnTheFirstFrameThenEveryInterval) {
    Frames(1);
    EXPECT_EQ(Saves(), 1u);
    Seconds(1.9);
    EXPECT_EQ(Saves(), 1u);
    Seconds(0.2);
    EXPECT_EQ(Saves(), 2u);
    Seconds(4.0);
    EXPECT_EQ(Saves(), 4u);
}

TEST_F(DataPersisterTest, TwoImmediateSavesSaveTwiceAndLeaveOneRoutine) {
    Frames(1);
    Seconds(1.0);
    persister->ImmediateSave();
    persister->ImmediateSave();
    EXPECT_EQ(Saves(), 3u);
    // The interval starts over from the calls, and only one routine counts it.
    Seconds(1.9);
    EXPECT_EQ(Saves(), 3u);
    Seconds(0.2);
    EXPECT_EQ(Saves(), 4u);
    Seconds(2.0);
    EXPECT_EQ(Saves(), 5u);
}

TEST_F(DataPersisterTest, ASecondPersisterRemovesItselfAndNeverSaves) {
    engine::GameObject& second = scene->CreateObject("DataPersister2");
    engine::Ref<engine::GameObject> ref(&second);
    second.AddComponent<game::DataPersister>();
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(game::DataPersister::Instance, persister);
    EXPECT_EQ(Saves(), 1u);
}

// A sale or a purchase saves at once; what it changed must be committed by that save, not
// left for the store's write-back (a process killed in between would lose it). No terrain
// here: its write is what used to carry the pending values along.
TEST_F(DataPersisterTest, ASaveLeavesNothingPendingInTheStore) {
    Frames(1);
    engine::Prefs::SetInt("user_money", 4321);
    ASSERT_GT(store->PendingCount(), 0u);
    persister->ImmediateSave();
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(store->GetInt("user_money"), 4321);
}

// The answer of an immediate save is what the HUD tells the player, so it must say false
// exactly when the disk refused the store's commit, and true again once the disk takes it.
TEST(DataPersisterDiskTest, AnImmediateSaveSaysWhetherTheStoreReachedTheDisk) {
    testsupport::TempDir dir;
    engine::StoreSettings settings;
    settings.m_path = dir / "save.db";
    settings.m_vfsName = storetest::FaultyVfs::Name();
    settings.m_writeBackSeconds = 0.0f;
    settings.m_report = [](std::string_view) {};
    auto store = engine::KeyValueStore::Open(settings);
    ASSERT_TRUE(store->IsPersistent());
    engine::Prefs::Scope prefs{*store};
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::Scene& scene = runtime.scenes().LoadScene({"Game", {}});
    auto& persister = scene.CreateObject("DataPersister").AddComponent<game::DataPersister>();
    testsupport::StepFrames(runtime, 1, statetest::STEP);

    struct Case {
        const char* what;
        std::int64_t failAfterBytes; // negative: the disk takes every write
        bool saved;
    };
    const Case cases[] = {
        {"a healthy disk", -1, true},
        {"a full disk", 0, false},
        {"the disk freed again", -1, true},
    };
    int money = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storetest::FaultyVfs::FailWritesAfter(c.failAfterBytes);
        engine::Prefs::SetInt("user_money", ++money);
        EXPECT_EQ(persister.ImmediateSave(), c.saved);
        EXPECT_EQ(store->PendingCount() == 0, c.saved);
    }
    storetest::FaultyVfs::FailWritesAfter(-1);
}
