// The upgrade kinds with the values they upgrade, the upgrade popup's rows (price, "MAX",
// descriptions in the current language) and the drill swap through the game manager.
#include "EconomyFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/BagUpgradable.h"
#include "game/economy/DigToolUpgradable.h"
#include "game/economy/EnergyUpgradable.h"
#include "game/economy/ItemUpFill.h"
#include "game/economy/ItemUpgrade.h"
#include "game/economy/JetpackUpgradable.h"
#include "game/economy/PopupUpgrade.h"
#include "game/economy/ShovelUpgradable.h"
#include "game/economy/UpgradableManager.h"
#include "game/model/PrefData.h"
#include "game/ores/Inventory.h"
#include "game/player/CharacterMovement.h"
#include "game/player/EnergyScript.h"
#include "game/state/GameManager.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

using game::UpgradeEnum;

// Runs the real upgrade kinds against the components they change, and checks what the popup rows
// show before and after a purchase. BuyAction on a row leads to the registered upgradable, which
// takes the money, saves the level and changes the bag, battery, movement or digging tool; the
// row's texts must then describe the next level. Tests create the target component and register
// the upgradable first, restore levels with InitUpgrades where they need them, and only then read
// a row. A second fixture covers the battery refill, whose price follows the missing charge.
class UpgradeRowsTest : public economytest::EconomyFixture {
protected:
    UpgradeRowsTest() { manager = &Make("upgrades").AddComponent<game::UpgradableManager>(); }

    // Keeps the row together with the widgets it writes to, so tests can read the results
    // directly. The pointers own nothing.
    struct Row {
        game::ItemUpgrade* row;
        engine::ui::Text* price;
        engine::ui::Text* des;
        engine::ui::Image* fill;
    };
    // Wires the fields by hand, so it has to be called before the frame or InitBuyable call that
    // fills the row.
    Row MakeRow(UpgradeEnum kind, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = Make(std::string("row_") + std::string(game::UpgradeName(kind)));
        if (parent != nullptr) {
            o.transform().SetParent(&parent->transform());
        }
        Row r{nullptr, &Make("price").AddComponent<engine::ui::Text>(),
              &Make("des").AddComponent<engine::ui::Text>(),
              &Make("fill").AddComponent<engine::ui::Image>()};
        r.row = &o.AddComponent<game::ItemUpgrade>();
        r.row->m_upgradeEnum = kind;
        r.row->m_priceTxt = r.price;
        r.row->m_txtDes = r.des;
        r.row->m_upgradeFill = r.fill;
        return r;
    }
    // T decides which component gets changed and kind decides the manager's slot; the caller has
    // to pass a matching pair. Registering applies nothing yet: that takes InitUpgrades or a
    // purchase.
    template <typename T> T& MakeUpgradable(UpgradeEnum kind, game::LevelTable rows) {
        auto& u = Make(std::string(game::UpgradeName(kind))).AddComponent<T>();
        u.m_levelInfos = std::move(rows);
        manager->Register(kind, u);
        return u;
    }

    game::UpgradableManager* manager = nullptr;
};

TEST_F(UpgradeRowsTest, ARowAtTheTopShowsMaxAndSpendsNothing) {
    auto& bag = Make("bag").AddComponent<game::Inventory>();
    // Saved before InitUpgrades reads it; 3 is the last row, so the bag gets that row's 30.
    game::PrefData::SetBagLevel(3);
    game::PrefData::SetUserMoney(5000);
    MakeUpgradable<game::BagUpgradable>(UpgradeEnum::INVENTORY, {{20, 15}, {60, 20}, {150, 30}});
    manager->InitUpgrades();
    Row r = MakeRow(UpgradeEnum::INVENTORY);
    Frames(1);
    r.row->InitBuyable();

    EXPECT_EQ(bag.m_maxAmount, 30);
    EXPECT_EQ(r.price->text, "MAX");
    EXPECT_EQ(r.des->text, "Max level");
    EXPECT_FLOAT_EQ(r.fill->fillAmount, 1.0f);
    r.row->BuyAction();
    EXPECT_EQ(game::PrefData::UserMoney(), 5000);
    EXPECT_EQ(game::PrefData::BagLevel(), 3);
}

// The capacity is a whole number, so a stat of 24.9 gives 24 slots, while the description keeps
// showing the uncut 24.9.
TEST_F(UpgradeRowsTest, BagCapacityCutsTheStatAndTheDescriptionFollowsTheLevel) {
    auto& bag = Make("bag").AddComponent<game::Inventory>();
    bag.m_maxAmount = 10;
    game::PrefData::SetUserMoney(100);
    MakeUpgradable<game::BagUpgradable>(UpgradeEnum::INVENTORY, {{20, 24.9f}, {60, 40}});
    manager->InitUpgrades();
    Row r = MakeRow(UpgradeEnum::INVENTORY);
    Frames(1);
    r.row->InitBuyable();
    EXPECT_EQ(r.price->text, "20$");
    // At level 0 the "from" number has no row and comes from the bag itself, which holds 10.
    EXPECT_EQ(r.des->text, "Increases bag capacity from 10 to 24.9.");

    r.row->BuyAction();
    EXPECT_EQ(bag.m_maxAmount, 24);
    EXPECT_EQ(game::PrefData::BagLevel(), 1);
    EXPECT_EQ(game::PrefData::UserMoney(), 80);
    EXPECT_EQ(r.price->text, "60$");
    EXPECT_EQ(r.des->text, "Increases bag capacity from 24.9 to 40.");
    // Level 1 of a table with two rows.
    EXPECT_FLOAT_EQ(r.fill->fillAmount, 0.5f);

    localization.SetCurrentLanguage("German");
    // The text is rebuilt only on this call, as a language change would trigger it; the number
    // stays and the sentence around it must differ.
    r.row->OnChangeLanguage();
    EXPECT_NE(r.des->text.find("24.9"), std::string::npos);
    EXPECT_NE(r.des->text, "Increases bag capacity from 24.9 to 40.");
}

TEST_F(UpgradeRowsTest, BatteryKeepsItsFillFractionOnAPurchaseButNotAtStartUp) {
    auto& battery = Make("battery").AddComponent<game::EnergyScript>();
    battery.m_maxValue = 100.0f;
    battery.m_currentValue = 50.0f;
    game::PrefData::SetUserMoney(100);
    auto& u = MakeUpgradable<game::EnergyUpgradable>(UpgradeEnum::BATTERY, {{40, 150}, {90, 220}});
    // The battery is half full, 50 of 100, and the new maximum is 150, so the charge becomes 75
    // and is saved too.
    ASSERT_TRUE(u.AttemptUpgrade());
    EXPECT_FLOAT_EQ(battery.m_maxValue, 150.0f);
    EXPECT_FLOAT_EQ(battery.m_currentValue, 75.0f);
    EXPECT_FLOAT_EQ(game::PrefData::UserEnergy(), 75.0f);
    EXPECT_EQ(game::PrefData::EnergyLevel(), 1);

    // Start-up: the level only raises the maximum; the saved charge is read afterwards.
    game::PrefData::SetEnergyLevel(2);
    // Differs from the battery's own charge, so a start-up that wrote the charge back would show.
    // Scaling as on a purchase would turn 100 of 100 into 220 and overwrite the saved 30.
    game::PrefData::SetUserEnergy(30.0f);
    battery.m_maxValue = 100.0f;
    battery.m_currentValue = 100.0f;
    manager->InitUpgrades();
    EXPECT_FLOAT_EQ(battery.m_maxValue, 220.0f);
    EXPECT_FLOAT_EQ(game::PrefData::UserEnergy(), 30.0f);
}

// The shown number is ten times the speed with the fraction cut, so 5.75 gives 57.5 and reads
// "57". The movement itself receives the plain 5.75.
TEST_F(UpgradeRowsTest, JetpackDescriptionShowsTenTimesTheSpeed) {
    auto& movement = Make("player").AddComponent<game::CharacterMovement>();
    movement.m_maxJetpackSpeed = 4.0f;
    game::PrefData::SetUserMoney(100);
    auto& u =
        MakeUpgradable<game::JetpackUpgradable>(UpgradeEnum::JETPACK, {{50, 5.75f}, {90, 7.0f}});
    EXPECT_EQ(u.DescriptionValue(0), "40");
    EXPECT_EQ(u.DescriptionValue(1), "57");
    EXPECT_EQ(u.DescriptionValue(2), "70");
    ASSERT_TRUE(u.AttemptUpgrade());
    EXPECT_FLOAT_EQ(movement.m_maxJetpackSpeed, 5.75f);
    EXPECT_EQ(game::PrefData::JetpackLevel(), 1);
}

// Plays the purchase that turns the shovel into the drill: from row to upgradable, then on to the
// manager's level copy and the popup's change of rows.
TEST_F(UpgradeRowsTest, BuyingPastTheSwapLevelSwapsToTheDrillRows) {
    auto& gm = Make("game").AddComponent<game::GameManager>();
    engine::GameObject& popupObject = Make("popup");
    auto& popup = popupObject.AddComponent<game::PopupUpgrade>();
    (void)gm; // finds the upgrade manager and the popup through their instances
    auto& ui = Make("ui").AddComponent<game::UIManager>();
    ui.popupUpgrade = &popup;

    auto& shovel = MakeUpgradable<game::ShovelUpgradable>(
        UpgradeEnum::SHOVEL_RADIUS, {{1, 4.4f}, {1, 4.8f}, {1, 5.2f}, {500, 5.2f}});
    // Level 3 is the last one with the shovel, so the fourth row, at 500$, is the swap itself and
    // its stat merely repeats the third.
    shovel.m_drillSwapLevel = 3;
    // Needs at least four rows, because the swap brings the shovel's level 4 here; a fifth gives
    // the row a next price to show.
    auto& drill = MakeUpgradable<game::DigToolUpgradable>(
        UpgradeEnum::DRILL_RADIUS,
        {{1, 4.6f}, {1, 5.0f}, {1, 5.4f}, {1, 6.0f}, {900, 6.5f}, {1600, 7.0f}});
    (void)drill;

    Row shovelRow = MakeRow(UpgradeEnum::SHOVEL_RADIUS, &popupObject);
    Row drillRow = MakeRow(UpgradeEnum::DRILL_RADIUS, &popupObject);
    // Starts hidden, so that its being active at the end can only come from the swap.
    drillRow.row->gameObject().SetActive(false);
    popup.m_buyAbles = {shovelRow.row, drillRow.row};
    popup.m_shovelRadius = shovelRow.row;
    popup.m_drillRadius = drillRow.row;

    game::PrefData::SetShovelLevel(3);
    manager->InitUpgrades();
    // Exactly the price of the swap, which also checks that having just enough money is accepted.
    game::PrefData::SetUserMoney(500);
    Frames(1);
    EXPECT_EQ(shovelRow.price->text, "500$");
    EXPECT_EQ(shovelRow.des->text, "Upgrade now to swap your shovel for a drill!");

    shovelRow.row->BuyAction();
    EXPECT_EQ(game::PrefData::UserMoney(), 0);
    EXPECT_EQ(manager->GetUpgradeLevel(UpgradeEnum::DRILL_RADIUS), 4);
    EXPECT_EQ(game::PrefData::ShovelLevel(), 4);
    EXPECT_FALSE(shovelRow.row->gameObject().activeSelf());
    EXPECT_TRUE(drillRow.row->gameObject().activeSelf());
    // The drill arrives at level 4, so its fifth row is the next one for sale.
    EXPECT_EQ(drillRow.price->text, "900$");
    // Searching backwards from position 0 makes this a "starts with" test, so text may follow. The
    // sizes shown are the stats times 20: 6.0 gives 120 and 6.5 gives 130.
    EXPECT_EQ(drillRow.des->text.rfind("Increases drill size from 120 to 130", 0), 0u)
        << drillRow.des->text;
}

class RefillRowTest : public economytest::EconomyFixture {
protected:
    RefillRowTest() {
        battery = &Make("battery").AddComponent<game::EnergyScript>();
        // With a maximum of 100, the charge and its percentage are the same number, which keeps
        // the expected prices easy to follow.
        battery->m_maxValue = 100.0f;
        engine::GameObject& o = Make("refill");
        row = &o.AddComponent<game::ItemUpFill>();
        row->m_chargeScript = battery;
        row->m_priceTxt = &Make("price").AddComponent<engine::ui::Text>();
        row->m_chargePercentageTxt = &Make("percent").AddComponent<engine::ui::Text>();
        // Runs after the wiring, so the row's first frame already finds its battery and texts.
        Frames(1);
    }
    game::EnergyScript* battery = nullptr;
    game::ItemUpFill* row = nullptr;
};

TEST_F(RefillRowTest, AlmostFullCostsOneOnTheRowAndReadsFullInTheBatteryPopup) {
    battery->m_currentValue = 99.0f;
    row->m_chargeScale = 0.5f;
    // One missing unit at a scale of 0.5 comes to 0.5$, which the row shows as 1$.
    row->CalculatePrice();
    EXPECT_EQ(row->m_priceTxt->text, "1$ Refill");
    EXPECT_EQ(row->m_chargePercentageTxt->text, "99%");
    // For the same charge the battery popup's text reads "Full", so the two must not be merged
    // into one calculation.
    EXPECT_EQ(row->GetPrice(), "Full");

    battery->m_currentValue = 37.5f;
    row->m_chargeScale = 1.0f;
    // 62.5 units are missing at 1$ each, shown as 62$. The call also refreshes the percentage
    // text, which is why 37.5 already reads 38% below without CalculatePrice.
    EXPECT_EQ(row->GetPrice(), "62$ Refill");
    EXPECT_EQ(row->m_chargePercentageTxt->text, "38%");
}

TEST_F(RefillRowTest, BuyingFillsTheValueAndAFullValueCostsNothing) {
    battery->m_currentValue = 40.0f;
    row->m_chargeScale = 0.5f;
    game::PrefData::SetUserMoney(30);
    row->CalculatePrice();
    // 60 missing units at 0.5$ each cost 30$, all the money there is.
    ASSERT_EQ(row->m_currentPrice, 30);
    row->BuyAction();
    EXPECT_FLOAT_EQ(battery->m_currentValue, 100.0f);
    EXPECT_EQ(game::PrefData::UserMoney(), 0);
    EXPECT_EQ(row->m_priceTxt->text, "Full");
    EXPECT_EQ(row->m_currentPrice, 0);

    // Not affordable: nothing changes.
    battery->m_currentValue = 10.0f;
    // The price is worked out again for the 90 missing units, 45$ against an empty purse, so the
    // refusal is about money and not about a stale price of 0.
    row->CalculatePrice();
    row->BuyAction();
    EXPECT_FLOAT_EQ(battery->m_currentValue, 10.0f);
    EXPECT_FALSE(row->AttemptBuyAction());
}

} // namespace
