// The economy as the scene builder makes it, with the real HUD: the built tables open their
// popups, and the popups' own buttons sell the bag, buy levels and stock.
#include "EconomyFixture.h"
#include "engine/core/EngineSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/PointLight.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/BombAction.h"
#include "game/economy/EconomyBuilder.h"
#include "game/economy/ItemStocking.h"
#include "game/economy/ItemUpgrade.h"
#include "game/economy/LampAction.h"
#include "game/economy/PopupSell.h"
#include "game/economy/PopupToolShop.h"
#include "game/economy/PopupUpgrade.h"
#include "game/economy/TableSell.h"
#include "game/economy/TableShove.h"
#include "game/economy/TableUpgrade.h"
#include "game/economy/UpgradableManager.h"
#include "game/model/PrefData.h"
#include "game/ores/Inventory.h"
#include "game/ores/ItemDataSO.h"
#include "game/ores/OrePooler.h"
#include "game/player/EnergyScript.h"
#include "game/player/HealthScript.h"
#include "game/state/GameManager.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"
#include "support/TweenDriver.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testsupport::TweenDriver;

// Puts the economy together from the shipped data and the real HUD, then uses it as a player
// would: a table is clicked, its popup opens over some frames, and a button in it is pressed. The
// results are read from PrefData, the run statistics and the HUD texts, which have to agree. The
// UI system made with these settings skips loading fonts, since the tests compare strings and not
// drawn letters.
engine::ui::UiSystemSettings NoFonts() {
    engine::ui::UiSystemSettings s;
    s.loadFonts = false;
    return s;
}

// Holds the whole built world. BuildEconomy receives the bag, battery, health, HUD, canvas and
// view through the world member and returns the tables and popups in parts, so all of those must
// be filled in before it is called.
class BuilderTest : public economytest::EconomyFixture {
protected:
    BuilderTest() {
        runtime.AddSystem(uiSystem);
        runtime.AddSystem(driver);
        uiSystem.SetScreenSize({720.0f, 1280.0f});
        auto loaded = game::LoadEconomyData(OREVEIN_TEST_SOURCE_DIR);
        // Recorded without stopping, because a constructor cannot use the ASSERT macros.
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        data = loaded.value;

        engine::ui::Canvas& canvas =
            engine::ui::CreateCanvas("Canvas", {.matchWidthOrHeight = 1.0f}, scene);
        gameManager = &Make("GameManager").AddComponent<game::GameManager>();
        world.ui = &Make("UI").AddComponent<game::UIManager>();
        world.bag = &Make("Bag").AddComponent<game::Inventory>();
        world.battery = &Make("Battery").AddComponent<game::EnergyScript>();
        world.health = &Make("Health").AddComponent<game::HealthScript>();
        // The HUD is built before the economy, and its panel is registered both with the UIManager
        // and in the world that BuildEconomy gets.
        game::HudParts hud = game::BuildHud(canvas.transform(), {});
        world.ui->panelGameplay = &hud.panel;
        world.hud = &hud.panel;
        world.canvas = &canvas.transform();
        world.view = &Make("Camera", {0.0f, 1.6f, 0.0f}).transform();
        pooler = &Make("Pooler").AddComponent<game::OrePooler>();
        // Lamps and sticks come from the same tuning data as the economy, two of each, so the
        // tests can compare them with that data.
        pooler->m_lamps = game::Pool(game::MakeLampPrefab(data.tuning.lamp), 2);
        pooler->m_bombs = game::Pool(game::MakeDynamitePrefab(data.tuning.dynamite), 2);
        parts = game::BuildEconomy(*scene, data, world);
        Frames(2);
    }
    // The objects go first, while the UI system and the tween driver are still in the runtime, and
    // the systems are taken out afterwards.
    ~BuilderTest() override {
        scene->DestroyAll();
        runtime.RemoveSystem(driver);
        runtime.RemoveSystem(uiSystem);
    }

    // Declared before the scope and the driver, which both refer to it and so must be destroyed
    // before it.
    engine::TweenRunner tweens;
    engine::Tweens::Scope tweensScope{tweens};
    engine::ui::UiSystem uiSystem{NoFonts()};
    TweenDriver driver{tweens};
    game::EconomyData data;
    game::EconomyWorld world;
    game::GameManager* gameManager = nullptr; // records the placed lamps
    game::EconomyParts parts;
    game::OrePooler* pooler = nullptr;
};

TEST_F(BuilderTest, TheSellingTableSellsTheBagThroughItsPopup) {
    game::ItemDataSO copper{game::OreType::COPPER, "ore_copper", 3};
    world.bag->m_typeToSODict[game::OreType::COPPER] = &copper;
    // Four pieces at a price of 3 make the 12 that the popup, the purse, the HUD and the
    // statistics must all show.
    world.bag->AttemptTakeItem(copper, 4);
    game::PrefData::SetUserMoney(0);
    // Building the economy has to register its popup with the UIManager.
    ASSERT_EQ(world.ui->popupSell, parts.popupSell);

    parts.tableSell->ClickInteract();
    // Half a second of frames for the popup to open before its state is read.
    Seconds(0.5);
    ASSERT_TRUE(parts.popupSell->isShow);
    EXPECT_EQ(parts.popupSell->sumTxt->text, "12$");
    parts.popupSell->btnSell->Press();
    // Read without another frame in between: the sale is complete when Press returns.
    EXPECT_EQ(game::PrefData::UserMoney(), 12);
    EXPECT_EQ(world.hud->txtMoney->text, "12");
    EXPECT_EQ(game::PrefData::UserAmountOre(), 0);
    EXPECT_EQ(game::RunStats::Current().moneyEarned, 12);
}

TEST_F(BuilderTest, TheUpgradeTableSellsTheShippedFirstLevels) {
    game::PrefData::SetUserMoney(1000);
    // Set before InitUpgrades and the purchase, so the capacity checked at the end has a known
    // starting point.
    world.bag->m_maxAmount = 10;
    parts.upgrades->InitUpgrades();
    parts.tableUpgrade->ClickInteract();
    Seconds(0.5);
    ASSERT_TRUE(parts.popupUpgrade->rowsInitialised());
    game::ItemUpgrade* bagRow = nullptr;
    // The popup keeps its rows as the common base type. The cast gives null for a row of another
    // kind, which is then passed over, and the enum picks the bag's row among the upgrades.
    for (game::BuyableItemScript* row : parts.popupUpgrade->m_buyAbles) {
        if (auto* u = dynamic_cast<game::ItemUpgrade*>(row);
            u != nullptr && u->m_upgradeEnum == game::UpgradeEnum::INVENTORY) {
            bagRow = u;
        }
    }
    ASSERT_NE(bagRow, nullptr);
    // Entry 0 is the first level for sale. The price comes from the loaded table, so the test
    // follows a change in the data as long as the 1000 above still covers it.
    const int price = data.tables.Of(game::UpgradeEnum::INVENTORY)[0].m_price;
    EXPECT_EQ(bagRow->m_priceTxt->text, std::to_string(price) + "$");
    bagRow->btnBuy->Press();
    EXPECT_EQ(game::PrefData::UserMoney(), 1000 - price);
    EXPECT_EQ(world.bag->m_maxAmount,
              static_cast<int>(data.tables.Of(game::UpgradeEnum::INVENTORY)[0].m_upgradeStat));
    // Statistics hold one level per kind of upgrade, indexed by the enum's value, and one purchase
    // makes it 1.
    EXPECT_EQ(
        game::RunStats::Current().upgradeLevels[static_cast<int>(game::UpgradeEnum::INVENTORY)], 1);
    // Hidden until the drill arrives.
    EXPECT_FALSE(parts.popupUpgrade->m_drillRadius->gameObject().activeSelf());
}

TEST_F(BuilderTest, TheToolShopStocksDynamiteForTheHud) {
    // Exactly the price of one stick, so the first purchase leaves 0 and the second has to be
    // refused.
    game::PrefData::SetUserMoney(data.tuning.shop.dynamitePrice);
    game::PrefData::SetUserDynamite(0);
    parts.tableShove->ClickInteract();
    Seconds(0.5);
    // The cast is not checked at run time, so this relies on the dynamite being the second row of
    // the shop. A missing row would throw from at().
    auto* dynamiteRow = static_cast<game::ItemStocking*>(parts.popupToolShop->m_rows.at(1));
    dynamiteRow->btnBuy->Press();
    EXPECT_EQ(game::PrefData::UserMoney(), 0);
    EXPECT_EQ(game::PrefData::UserDynamite(), 1);
    EXPECT_EQ(world.hud->txtQuantityDynamite->text, "1");
    // The HUD's dynamite button has to work on the same action object that the builder returned.
    EXPECT_EQ(world.hud->m_bomb, parts.bomb);

    // Not enough money: the HUD refuses and opens the money offer.
    dynamiteRow->btnBuy->Press();
    EXPECT_EQ(game::PrefData::UserDynamite(), 1);
    EXPECT_TRUE(static_cast<game::BasePopup*>(world.hud->m_popupMoney)->isShow);
}

TEST_F(BuilderTest, TheLastStickIsThrownAndItsButtonGoes) {
    game::PrefData::SetUserDynamite(1);
    // The count was written straight to the prefs, so the HUD is set up again before its button is
    // checked.
    world.hud->SetupDynamite(0);
    ASSERT_TRUE(world.hud->btnDynamite->gameObject().activeSelf());
    world.hud->m_bomb->Action();
    EXPECT_EQ(game::PrefData::UserDynamite(), 0);
    EXPECT_FALSE(world.hud->btnDynamite->gameObject().activeSelf());
    engine::GameObject* stick = parts.bomb->lastThrown();
    ASSERT_NE(stick, nullptr);
    // A few frames let the physics take up the throw before the velocity is read.
    Frames(3);
    // The camera object was given a position and no rotation, so ahead of it is +z.
    const engine::Vec3 v = stick->GetComponent<engine::RigidBody>()->velocity();
    EXPECT_GT(v.z, 1.0f); // thrown ahead of the camera...
    EXPECT_GT(v.y, 0.0f); // ...and lobbed up
    EXPECT_EQ(game::RunStats::Current().dynamiteThrown, 1);
}

TEST_F(BuilderTest, APlacedLampLightsUpAndIsKeptForSaving) {
    // The wall is centred at z = 4.5 and is 1 thick, so the face towards the camera is at z = 4,
    // where the lamp is expected to sit.
    Box("wall", {0.0f, 1.6f, 4.5f}, {6.0f, 6.0f, 1.0f});
    // Gives the physics time to take in the new wall before the lamp looks for a surface.
    Frames(2);
    game::PrefData::SetUserLamp(3);
    world.hud->m_lamp->Action();
    engine::GameObject* lamp = parts.lamp->lastPlaced();
    ASSERT_NE(lamp, nullptr);
    EXPECT_NEAR(lamp->transform().position().z, 4.0f, 1e-3f);
    // Searched for in the children too, as the light need not sit on the lamp's root object.
    auto* light = lamp->GetComponentInChildren<engine::PointLight>();
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(light->range, data.tuning.lamp.lightRange);
    EXPECT_EQ(gameManager->bufferedLampCount(), 1u);
    // One of the three lamps is used up, and the HUD text has to follow the stored count.
    EXPECT_EQ(game::PrefData::UserLamp(), 2);
    EXPECT_EQ(world.hud->txtQuantityLamp->text, "2");
}

} // namespace
