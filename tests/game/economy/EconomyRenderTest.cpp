// The economy's popups drawn the way the game draws them, over the play view and the HUD:
// the upgrade popup with its rows and the selling popup listing a bag. Checks that prices,
// buttons and words put their colours where they stand, and saves the frames.
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/BuyableItemScript.h"
#include "game/economy/EconomyBuilder.h"
#include "game/economy/ItemSell.h"
#include "game/economy/ItemStocking.h"
#include "game/economy/ItemUpFill.h"
#include "game/economy/ItemUpgrade.h"
#include "game/economy/PopupSell.h"
#include "game/economy/PopupToolShop.h"
#include "game/economy/PopupUpgrade.h"
#include "game/economy/UpgradableManager.h"
#include "game/model/PrefData.h"
#include "game/ores/Inventory.h"
#include "game/ores/ItemDataSO.h"
#include "game/player/EnergyScript.h"
#include "game/player/HealthScript.h"
#include "game/ui/PanelGP.h"
#include "support/GameViewFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;
using engine::Vec2;
using engine::Vec4;

class EconomyRenderTest : public testsupport::GameViewFixture {
protected:
    EconomyRenderTest() : GameViewFixture("hud") {}

    // The HUD and the economy, over a player with some money.
    void MakeEconomy() {
        game::PrefData::SetUserMoney(480);
        bag = &scene->CreateObject("Bag").AddComponent<game::Inventory>();
        battery = &scene->CreateObject("Battery").AddComponent<game::EnergyScript>();
        battery->m_currentValue = 37.5f;
        health = &scene->CreateObject("Health").AddComponent<game::HealthScript>();
        health->m_maxValue = 100.0f;
        health->m_currentValue = 100.0f;
        BuildHudWithManager();
        const auto data = game::LoadEconomyData(OREVEIN_TEST_SOURCE_DIR);
        ASSERT_TRUE(data.ok()) << data.error;
        game::EconomyWorld w;
        w.canvas = &hud->root.transform();
        w.ui = manager;
        w.hud = &hud->panel;
        w.bag = bag;
        w.battery = battery;
        w.health = health;
        economy = game::BuildEconomy(*scene, data.value, w);
        runtime->Step(1.0 / 60.0);
        economy.upgrades->InitUpgrades();
        hud->panel.SetupMoney(0);
    }

    game::EconomyParts economy;
    game::Inventory* bag = nullptr;
    game::EnergyScript* battery = nullptr;
    game::HealthScript* health = nullptr;
};

TEST_F(EconomyRenderTest, TheUpgradePopupShowsItsRowsWithPricesAndRefills) {
    MakeEconomy();
    manager->popupUpgrade->Show();
    Run(1.5);
    ASSERT_TRUE(manager->popupUpgrade->isShow);
    const Image img = Shoot("upgrade-popup.png");

    auto* bagRow = static_cast<game::ItemUpgrade*>(economy.popupUpgrade->m_buyAbles.at(3));
    ASSERT_EQ(bagRow->m_upgradeEnum, game::UpgradeEnum::INVENTORY);
    EXPECT_EQ(bagRow->m_priceTxt->text, "20$");
    // The buy button is green with the price in white on it.
    const Vec2 buy = Centre(bagRow->btnBuy->gameObject());
    const Vec4 button = MeanAround(img, buy + Vec2(0.0f, 14.0f), 2);
    EXPECT_GT(button.g, button.r + 0.2f);
    EXPECT_GT(Whites(img, buy, 30, 12), 20) << "the price";
    // The description is written out under the row's name.
    EXPECT_GT(Whites(img, Centre(bagRow->m_txtDes->gameObject()), 150, 10), 60);
    // The battery refill shows 38 % and quotes the missing 62 % at 0.2$ each.
    EXPECT_EQ(economy.batteryFill->m_chargePercentageTxt->text, "38%");
    EXPECT_EQ(economy.batteryFill->m_priceTxt->text, "12$ Refill");
    EXPECT_GT(Whites(img, Centre(economy.batteryFill->btnBuy->gameObject()), 70, 12), 40)
        << "12$ Refill";
}

TEST_F(EconomyRenderTest, TheSellingPopupListsTheBagRowByRow) {
    MakeEconomy();
    game::ItemDataSO copper{game::OreType::COPPER, "ore_copper", 3};
    game::ItemDataSO gold{game::OreType::GOLD, "ore_gold", 50};
    bag->m_maxAmount = 20;
    bag->TakeItem(gold, 2);
    bag->TakeItem(copper, 6);
    manager->popupSell->Show();
    Run(1.5);
    const Image img = Shoot("sell-popup.png");
    auto* popup = economy.popupSell;
    EXPECT_EQ(popup->sumTxt->text, "118$");
    EXPECT_GT(Whites(img, Centre(popup->sumTxt->gameObject()), 60, 14), 40) << "the total";
    EXPECT_GT(Whites(img, Centre(popup->itemSells[4]->txtTotal->gameObject()), 40, 12), 20)
        << "gold's row";
    EXPECT_FALSE(popup->itemSells[0]->gameObject().activeSelf());
    // Listed rows close up in ore-type order: gold takes the second place, under copper.
    const auto* goldRect =
        popup->itemSells[4]->gameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(goldRect->anchoredPosition, popup->m_rowSlots[1]);
    const Vec4 sell =
        MeanAround(img, Centre(popup->btnSell->gameObject()) + Vec2(-120.0f, 0.0f), 3);
    EXPECT_GT(sell.g, sell.r + 0.2f) << "the green sell button";
}

TEST_F(EconomyRenderTest, TheToolShopSellsLampsAndDynamite) {
    MakeEconomy();
    game::PrefData::SetUserLamp(2);
    manager->popupBuyShovel->Show();
    Run(1.5);
    const Image img = Shoot("toolshop-popup.png");
    auto* lampRow = economy.popupToolShop->m_rows.at(0);
    EXPECT_EQ(lampRow->m_priceTxt->text, "30$");
    EXPECT_EQ(static_cast<game::ItemStocking*>(lampRow)->m_AmountTxt->text, "2");
    EXPECT_GT(Whites(img, Centre(lampRow->btnBuy->gameObject()), 40, 12), 20) << "the lamp's price";
    const Vec4 buy = MeanAround(img, Centre(lampRow->btnBuy->gameObject()) + Vec2(0.0f, 16.0f), 2);
    EXPECT_GT(buy.g, buy.r + 0.2f);
}

} // namespace
