// The ores with the rest of the game scene: the HUD's bag read-out and money, the game
// manager's loose-ore list and its periodic save, the lamp pool it restores lamps from, and
// the tutorial milestones of ores popping out and being picked up.
#include "OreSceneFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/model/ITutorSteps.h"
#include "game/model/PrefData.h"
#include "game/state/GameManager.h"
#include "game/ui/PanelGP.h"

namespace ores_test {
namespace {

using game::OreType;
using game::PrefData;

// Records the milestones reported while `step` is the step in progress.
class TutorRecorder : public game::ITutorSteps {
public:
    explicit TutorRecorder(int current) : step(current) { Instance = this; }
    ~TutorRecorder() override { Instance = nullptr; }
    TutorRecorder(const TutorRecorder&) = delete;
    TutorRecorder& operator=(const TutorRecorder&) = delete;
    [[nodiscard]] int CurrentStep() const override { return step; }
    void NextTutor(int stepNext) override { reported.push_back(stepNext); }
    int step;
    std::vector<int> reported;
};

class WiringTest : public OreSceneFixture {
protected:
    WiringTest() {
        panel = &scene->CreateObject("PanelGP").AddComponent<game::PanelGP>();
        panel->txtBag = &engine::ui::CreateText(canvas->transform(), "Bag", {}, {});
        uiManager->panelGameplay = panel;
        manager = &scene->CreateObject("GameManager").AddComponent<game::GameManager>();
        Steps(1);
        generator->UnlockChunkAtChunkPos({0, 0, 0});
        ores = ActiveOres(); // copper, gold, stone
        Steps(1);
    }
    game::PanelGP* panel = nullptr;
    game::GameManager* manager = nullptr;
    std::vector<game::TestOre*> ores;
};

TEST_F(WiringTest, TheBagFillsThroughTheHudReadOutUpToTenOfTen) {
    bag->m_maxAmount = 10;
    PrefData::SetUserAmountOre(8);
    ores[0]->ForceLaunch();
    ores[1]->ForceLaunch();
    ores[2]->ForceLaunch();
    ores[0]->Collect();
    EXPECT_EQ(panel->txtBag->text, "9/10");
    ores[1]->Collect();
    EXPECT_EQ(panel->txtBag->text, "10/10");
    EXPECT_EQ(PrefData::UserAmountOre(), 10);
    ores[2]->Collect();
    EXPECT_EQ(PrefData::UserAmountOre(), 10);
    EXPECT_TRUE(ores[2]->m_launched) << "refused: still loose";
    EXPECT_EQ(played.back(), "m_inventoryFull");
}

TEST_F(WiringTest, LooseOresAreSavedAsLaunchedUntilPickedUp) {
    ores[0]->ForceLaunch();
    ores[2]->ForceLaunch();
    ores[2]->ForceActivate(); // thrown again by a blast: listed once
    Seconds(0.3);
    EXPECT_EQ(manager->physicsPersist(), (std::vector<game::OreBase*>{ores[0], ores[2]}));
    manager->SavePhysicsPersist();
    EXPECT_EQ(Status({0, 0, 0}), "202");

    ores[2]->Collect();
    EXPECT_EQ(manager->physicsPersist(), (std::vector<game::OreBase*>{ores[0]}));
    manager->SavePhysicsPersist();
    EXPECT_EQ(Status({0, 0, 0}), "201");
}

TEST_F(WiringTest, TheGameManagerRestoresEarlierChunksAndTakesLampsFromThePool) {
    // A second game: the manager's first frame spawns the saved chunk through the generator
    // and places the saved lamp from the pooler's lamp pool.
    engine::Destroy(manager->gameObject());
    store->SetString("(7, 0, 7)", "2");
    store->SetInt("lampNums", 1);
    store->SetString("lampPos0", "(1.00, -2.00, 3.00)");
    store->SetString("lampRot0", "(0.00, 90.00, 0.00)");
    Steps(1);
    scene->CreateObject("GameManager").AddComponent<game::GameManager>();
    Steps(2);
    bool restored = false;
    for (game::TestOre* o : ActiveOres()) {
        restored = restored || (o->m_chunkPos == engine::IVec3(7, 0, 7) && o->m_launched);
    }
    EXPECT_TRUE(restored);
    ASSERT_EQ(pooler->m_lamps.actives.size(), 1u);
    EXPECT_EQ(pooler->m_lamps.actives[0]->transform().position(), engine::Vec3(1.0f, -2.0f, 3.0f));
}

TEST_F(WiringTest, PoppingOutIsStepFourAndPickingUpStepFiveOnlyWhileInProgress) {
    {
        TutorRecorder tutor(4);
        ores[0]->ForceLaunch();
        ores[0]->Collect(); // step 5 is not in progress: not reported
        EXPECT_EQ(tutor.reported, (std::vector<int>{4}));
    }
    {
        TutorRecorder tutor(5);
        ores[1]->ForceLaunch(); // step 4 is not in progress
        ores[1]->Collect();
        EXPECT_EQ(tutor.reported, (std::vector<int>{5}));
    }
}

TEST_F(WiringTest, MoneyGoesThroughTheHudWhichRefusesGoingBelowZero) {
    PrefData::SetUserMoney(5);
    EXPECT_TRUE(bag->UpdateMoney(20));
    EXPECT_EQ(PrefData::UserMoney(), 25);
    EXPECT_FALSE(bag->UpdateMoney(-30));
    EXPECT_EQ(PrefData::UserMoney(), 25);
}

} // namespace
} // namespace ores_test
