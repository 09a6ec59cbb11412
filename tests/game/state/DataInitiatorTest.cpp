/*
 * Fills a save by hand, runs a single frame and checks the order in which DataInitiator applies
 * the stored progress. The order is read from values: one probe upgrade notes the battery charge
 * at the moment its level is loaded, the other changes the bag's capacity before the stored ore is
 * checked. Each test writes the store first, then creates the components, and wires the initiator
 * while its object is inactive so that it starts with its references set.
 */
#include "game/state/DataInitiator.h"

#include "StateFixture.h"
#include "engine/ui/Text.h"
#include "game/economy/UpgradableBase.h"
#include "game/economy/UpgradableManager.h"
#include "game/model/DataController.h"
#include "game/ores/Inventory.h"
#include "game/player/EnergyScript.h"
#include "game/player/HealthScript.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

// An upgrade whose stored level is 2; notes what the battery held when it was loaded.
class UpgradeProbe final : public game::UpgradableBase {
public:
    explicit UpgradeProbe(const game::EnergyScript& energy) : _energy(energy) {}
    std::string DescriptionValue(int) override { return {}; }
    int InitUpgradeLevelValue() override {
        // Kept as a list so that the test sees both the value at load time and how many times the
        // level was loaded.
        energyAtLoad.push_back(_energy.m_currentValue);
        return 2;
    }
    void SaveUpgradeLevel() override {}
    // Counted, as the test expects the values to be applied exactly once after loading.
    void SetRelevantUpgradeValues() override { ++applied; }
    std::vector<float> energyAtLoad;
    int applied = 0;

private:
    const game::EnergyScript& _energy;
};

// A bag upgrade bought once: the capacity its row grants.
class CapacityProbe final : public game::UpgradableBase {
public:
    explicit CapacityProbe(game::Inventory& bag) : _bag(bag) {}
    std::string DescriptionValue(int) override { return {}; }
    int InitUpgradeLevelValue() override { return 1; }
    void SaveUpgradeLevel() override {}
    void SetRelevantUpgradeValues() override {
        // CurrentStat must hold a value here. The test gives one row, {10, 15.0f}, and the stored
        // level is 1, so the capacity becomes 15.
        _bag.m_maxAmount = static_cast<int>(*CurrentStat());
    }

private:
    game::Inventory& _bag;
};

class DataInitiatorTest : public statetest::StateFixture {};

} // namespace

TEST_F(DataInitiatorTest, FirstFrameLoadsUpgradesThenBatteryAndHealthThenRefreshesTheHud) {
    store->SetInt("user_money", 25);
    store->SetFloat("user_energy", 40.0f);
    store->SetFloat("user_health", 15.0f);
    // The total and the per-ore count agree at 3, within the capacity of 10 set below, so the bag
    // text should show them unchanged.
    store->SetInt("user_amount_ore", 3);
    store->SetInt("Ore1", 3);
    scene->CreateObject("DataController").AddComponent<game::DataController>();

    engine::GameObject& uiObject = scene->CreateObject("UIManager");
    // Inactive while it is wired, so that panelGameplay is set before the manager first becomes
    // active.
    uiObject.SetActive(false);
    auto& ui = uiObject.AddComponent<game::UIManager>();
    auto& hud = scene->CreateObject("PanelGP").AddComponent<game::PanelGP>();
    hud.txtMoney = &scene->CreateObject("Money").AddComponent<engine::ui::Text>();
    hud.txtBag = &scene->CreateObject("Bag").AddComponent<engine::ui::Text>();
    scene->CreateObject("Inventory").AddComponent<game::Inventory>().m_maxAmount = 10;
    ui.panelGameplay = &hud;
    uiObject.SetActive(true);

    engine::GameObject& player = scene->CreateObject("Player");
    auto& energy = player.AddComponent<game::EnergyScript>();
    auto& health = player.AddComponent<game::HealthScript>();
    auto& upgrade = scene->CreateObject("BatteryUpgrade").AddComponent<UpgradeProbe>(energy);
    // Three rows, so the stored level 2 is a valid level below the maximum.
    upgrade.m_levelInfos = {{10, 1.0f}, {20, 2.0f}, {30, 3.0f}};
    auto& upgrades =
        scene->CreateObject("UpgradableManager").AddComponent<game::UpgradableManager>();
    upgrades.Register(game::UpgradeEnum::BATTERY, upgrade);
    engine::GameObject& go = scene->CreateObject("DataInitiator");
    go.SetActive(false);
    auto& initiator = go.AddComponent<game::DataInitiator>();
    initiator.m_energyScript = &energy;
    initiator.m_healthScript = &health;
    initiator.m_upgradableManager = &upgrades;
    go.SetActive(true);
    Frames(1);

    ASSERT_EQ(upgrade.energyAtLoad.size(), 1u);
    // A charge of 40 at this point would mean that the battery was restored first.
    EXPECT_NE(upgrade.energyAtLoad[0], 40.0f); // the upgrades came before the saved battery
    EXPECT_EQ(upgrade.m_currentLevel, 2);
    EXPECT_EQ(upgrade.applied, 1);
    EXPECT_FLOAT_EQ(energy.m_currentValue, 40.0f);
    EXPECT_FLOAT_EQ(health.m_currentValue, 15.0f);
    // The texts are never written by the test, so these values prove that the HUD was refreshed
    // after the load: 25 from the stored money, 3/10 from the stored ore and the capacity.
    EXPECT_EQ(hud.txtMoney->text, "25");
    EXPECT_EQ(hud.txtBag->text, "3/10");
}

// The bag upgrade sets the capacity before the saved bag is checked against it.
TEST_F(DataInitiatorTest, TheSavedBagIsCheckedAgainstTheUpgradedCapacity) {
    store->SetInt("user_amount_ore", 15);
    store->SetInt("Ore0", 1000000);
    scene->CreateObject("DataController").AddComponent<game::DataController>();
    auto& bag = scene->CreateObject("Inventory").AddComponent<game::Inventory>();
    // The starting capacity differs from the upgraded one on purpose for the checks below: 10
    // here, 15 once the upgrade is applied.
    bag.m_maxAmount = 10;
    auto& upgrade = scene->CreateObject("BagUpgrade").AddComponent<CapacityProbe>(bag);
    upgrade.m_levelInfos = {{10, 15.0f}};
    auto& upgrades =
        scene->CreateObject("UpgradableManager").AddComponent<game::UpgradableManager>();
    upgrades.Register(game::UpgradeEnum::INVENTORY, upgrade);
    engine::GameObject& go = scene->CreateObject("DataInitiator");
    go.SetActive(false);
    go.AddComponent<game::DataInitiator>().m_upgradableManager = &upgrades;
    go.SetActive(true);
    Frames(1);

    // The stored 1000000 is cut to the upgraded capacity of 15; a check made before the upgrade
    // would have used 10. The default of -1 makes a missing key fail instead of passing as a
    // number.
    EXPECT_EQ(store->GetInt("Ore0", -1), 15);
    EXPECT_EQ(store->GetInt("user_amount_ore", -1), 15);
}
