// The tool manager: the swap to the drill, the single instance, and the timed shovel
// power-up with its undo rules.
#include "game/digging/DigToolManager.h"

#include "SceneFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "game/digging/DrillScript.h"
#include "game/digging/IPowerupPopup.h"
#include "game/digging/ShovelIncreaseStatSO.h"
#include "game/digging/ShovelScript.h"

namespace diggingtest {
namespace {

using game::StatEnum;

// Records what the manager hands to the popup, so a test can compare it afterwards. The two stat
// dictionaries are copied, while the asset is kept as a pointer.
class RecordingPopup : public game::IPowerupPopup {
public:
    void Show() override { ++shown; }
    void SetAppearance(const game::ShovelIncreaseStatSO& stat, bool withAds) override {
        // Keeping the address lets a test check that the very asset it offered arrived, not just
        // an equal one.
        appearance = &stat;
        ads = withAds;
    }
    void SetInfo(const game::StatDict& o, const game::StatDict& i) override {
        original = o;
        increase = i;
    }
    int shown = 0;
    const game::ShovelIncreaseStatSO* appearance = nullptr;
    bool ads = false;
    game::StatDict original;
    game::StatDict increase;
};

// Wires one manager to a shovel, which is the current tool, and a drill, each with its model as a
// child object.
class DigToolManagerTest : public SceneFixture {
protected:
    DigToolManagerTest() {
        engine::GameObject& shovelObj = scene->CreateObject("Shovel");
        shovelModel = &scene->CreateObject("ShovelModel", &shovelObj.transform());
        // The meshes are declared further down but are member initialisers, so they already exist
        // when this constructor body runs.
        renderer = &shovelModel->AddComponent<engine::MeshRenderer>(ownMesh, nullptr);
        shovel = &shovelObj.AddComponent<game::ShovelScript>();
        shovel->m_modelObject = shovelModel;

        engine::GameObject& drillObj = scene->CreateObject("Drill");
        drillModel = &scene->CreateObject("DrillModel", &drillObj.transform());
        drill = &drillObj.AddComponent<game::DrillScript>();
        drill->m_modelObject = drillModel;
        // The drill starts put away, so finding it enabled after an upgrade is a real change.
        drill->SetToolEnabled(false);

        engine::GameObject& managerObj = scene->CreateObject("DigToolManager");
        manager = &managerObj.AddComponent<game::DigToolManager>();
        manager->m_shovel = shovel;
        manager->m_drill = drill;
        manager->m_currentTool = shovel;
        manager->m_shovelMesh = renderer;
        manager->m_powerupPopup = &popup;
        // Steps only once every pointer is set, so the first frame already runs with both tools,
        // the renderer and the popup in place.
        Steps(1);

        // Both assets raise SIZE, by different amounts, but only this one lists RANGE; that tells
        // a replaced bonus from one left over.
        fast.m_name = "powerup_fast";
        fast.m_statIncreaseDict = {{StatEnum::SIZE, 2.0f}, {StatEnum::RANGE, 1.0f}};
        fast.m_duration = 1.0f;
        fast.m_mesh = goldMesh;
        big.m_name = "powerup_big";
        big.m_statIncreaseDict = {{StatEnum::SIZE, 3.0f}};
        big.m_duration = 1.0f;
        big.m_mesh = otherMesh;
    }

    // Offers, then accepts. The start call takes no argument: it relies on the stat the offer
    // stored in the manager.
    void Start(const game::ShovelIncreaseStatSO& stat) {
        manager->OpenPowerupMenu(&stat, false);
        manager->StartShovelPowerup();
    }
    std::shared_ptr<engine::Mesh> ownMesh = engine::ProceduralMesh::Box({0.2f, 0.2f, 1.0f});
    std::shared_ptr<engine::Mesh> goldMesh = engine::ProceduralMesh::Box({0.3f, 0.3f, 1.0f});
    std::shared_ptr<engine::Mesh> otherMesh = engine::ProceduralMesh::Box({0.4f, 0.4f, 1.0f});
    RecordingPopup popup;
    game::ShovelIncreaseStatSO fast;
    game::ShovelIncreaseStatSO big;
    engine::GameObject* shovelModel = nullptr;
    engine::GameObject* drillModel = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    game::ShovelScript* shovel = nullptr;
    game::DrillScript* drill = nullptr;
    game::DigToolManager* manager = nullptr;
};

TEST_F(DigToolManagerTest, UpgradeMakesTheDrillTheToolForGood) {
    ASSERT_EQ(game::DigToolManager::Instance, manager);
    // A bonus set beforehand makes the zero after the upgrade proof of a reset.
    shovel->SetStatDict({{StatEnum::SIZE, 2.0f}});
    manager->UpgradeTool();
    EXPECT_EQ(manager->m_currentTool, drill);
    EXPECT_FALSE(shovelModel->activeSelf());
    EXPECT_FALSE(shovel->enabled());
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::SIZE), 0.0f); // put away with its bonuses off
    EXPECT_TRUE(drillModel->activeSelf());
    EXPECT_TRUE(drill->enabled());
    EXPECT_EQ(game::RunStats::Current().tool, "drill");

    // The dig button now runs the drill.
    manager->Dig();
    // No step runs after the call, so the flag has to be set within `Dig` itself.
    EXPECT_TRUE(drill->m_isDrilling);
}

TEST_F(DigToolManagerTest, ASecondManagerRemovesItself) {
    engine::GameObject& other = scene->CreateObject("Another");
    other.AddComponent<game::DigToolManager>();
    // The plain reference dangles once the object is destroyed; the `Ref` turns false instead, so
    // only it is read after the step.
    engine::Ref<engine::GameObject> ref(&other);
    Steps(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(game::DigToolManager::Instance, manager);
}

TEST_F(DigToolManagerTest, OfferShowsTheAssetWithBaseStatsAgainstItsBonuses) {
    shovel->m_size = 4.0f;
    manager->OpenPowerupMenu(&fast, true);
    EXPECT_EQ(popup.shown, 1);
    EXPECT_EQ(popup.appearance, &fast);
    EXPECT_TRUE(popup.ads);
    // The base value of 4 alone, not 4 + 2 = 6: the bonus travels separately.
    EXPECT_FLOAT_EQ(popup.original.at(StatEnum::SIZE), 4.0f);
    EXPECT_EQ(popup.increase, fast.m_statIncreaseDict);
    EXPECT_EQ(manager->m_shovelStat, &fast);
    EXPECT_FALSE(manager->isPowerupRunning()); // only accepting starts it
}

TEST_F(DigToolManagerTest, PowerupLastsItsDurationThenUndoesItself) {
    Start(fast);
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::SIZE), 2.0f);
    EXPECT_EQ(renderer->mesh, goldMesh);
    // `RunTo` takes a point on the scene's clock, not a length of time: 0.9 and 1.1 lie on either
    // side of the one-second duration.
    RunTo(0.9);
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::RANGE), 1.0f);
    RunTo(1.1);
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::SIZE), 0.0f);
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::RANGE), 0.0f);
    EXPECT_EQ(renderer->mesh, ownMesh);
    EXPECT_FALSE(manager->isPowerupRunning());
}

TEST_F(DigToolManagerTest, ASecondPowerupEndsTheFirstAndRestartsTheDuration) {
    Start(fast);
    RunTo(0.5);
    Start(big);
    // The second asset's 3 replaces the first's 2; they do not add up to 5.
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::SIZE), 3.0f);
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::RANGE), 1.0f); // not in the second asset
    EXPECT_EQ(renderer->mesh, otherMesh);
    RunTo(1.2); // the first would have ended here
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::SIZE), 3.0f);
    EXPECT_EQ(renderer->mesh, otherMesh);
    // The second began at 0.5 and lasts 1 s, so it ends at about 1.5.
    RunTo(1.6);
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::SIZE), 0.0f);
    // The shovel's own mesh returns, not the first power-up's, although that one was showing when
    // the second began.
    EXPECT_EQ(renderer->mesh, ownMesh);
}

TEST_F(DigToolManagerTest, DeathUndoesThePowerupAndARespawnWithoutDeathKeepsIt) {
    Start(fast);
    manager->SetDigtoolState(false); // death
    EXPECT_FALSE(shovel->enabled());
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::SIZE), 0.0f);
    EXPECT_EQ(renderer->mesh, ownMesh);
    // The offer is dropped too, so the next start below goes through a new one.
    EXPECT_EQ(manager->m_shovelStat, nullptr);
    EXPECT_FALSE(manager->isPowerupRunning());
    manager->SetDigtoolState(true);
    EXPECT_TRUE(shovel->enabled());

    Start(fast);
    RunTo(0.3);
    manager->SetDigtoolState(true); // a respawn without death: the routine ends, the bonus stays
    // Well past the end at about 1.0: with the routine gone, nothing is left to time the bonus
    // out.
    RunTo(2.0);
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::SIZE), 2.0f);
    EXPECT_EQ(renderer->mesh, goldMesh);
    // The undo on death does not depend on a running routine; it also clears a bonus whose routine
    // has already ended.
    manager->SetDigtoolState(false);
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::SIZE), 0.0f);
    EXPECT_EQ(renderer->mesh, ownMesh);
}

TEST_F(DigToolManagerTest, PowerupActsOnTheShovelWhileTheDrillIsCurrent) {
    // Upgrading comes first because it resets the shovel's bonuses and would wipe a power-up
    // started earlier.
    manager->UpgradeTool();
    Start(fast);
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::SIZE), 2.0f);
    EXPECT_FLOAT_EQ(drill->Bonus(StatEnum::SIZE), 0.0f);
}

} // namespace
} // namespace diggingtest
