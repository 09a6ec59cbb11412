// Health and battery through the HUD, death and its popup, the battery popup: the game
// manager, player manager, HUD, bag and advertising facade are the real ones.
#include "PlayerFixture.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/ores/Inventory.h"
#include "game/player/CharacterMovement.h"
#include "game/player/EnergyScript.h"
#include "game/player/HealthScript.h"
#include "game/player/IBatteryShop.h"
#include "game/player/PopupBattery.h"
#include "game/player/PopupDeath.h"
#include "game/state/GameManager.h"
#include "game/state/InitGame.h"
#include "game/state/PlayerManager.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/EnergyFillController.h"
#include "game/ui/PanelGP.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace playertest {
namespace {

using game::PrefData;

// The shop's battery refill as its row sells it: pay through the HUD, then refill.
class PricedRefill final : public game::IBatteryShop {
public:
    // Also the limit in the paid refill test, where 49 is refused and 50 is accepted.
    int price = 50;
    game::EnergyScript* energy = nullptr;
    [[nodiscard]] std::string GetPrice() const override { return fmt::format("{}$", price); }
    // SetupMoney both tests and takes the money, so it must come first: when it refuses, the
    // battery stays as it was and the popup learns of it from the false result. The HUD has to be
    // registered with the UI manager before this is called.
    bool AttemptBuyAction() override {
        if (!game::UIManager::Instance->panelGameplay->SetupMoney(-price)) {
            return false;
        }
        energy->Recharge();
        return true;
    }
};

// Wires the player, HUD, bag, popups and start-up notices by hand instead of through the player
// builder, so each link the tests rely on is visible here. The tests then change a value and
// follow the effect through those links.
class RecoveryTest : public PlayerFixture {
protected:
    RecoveryTest() {
        game::RunStats::Reset();
        // The HUD with the overlay, the two bars and the jetpack toggle's looks.
        engine::GameObject& hudObject =
            engine::ui::CreateElement(root(), "PanelGP", engine::ui::RectSettings::Stretch());
        hud = &hudObject.AddComponent<game::PanelGP>();
        // Starts fully transparent, so any opacity seen later comes from a flash.
        hud->m_lowHealthImage = &engine::ui::CreateImage(hudObject.transform(), "Overlay",
                                                         engine::ui::RectSettings::Stretch(),
                                                         {.color = {1.0f, 0.0f, 0.0f, 0.0f}});
        hud->fillHealth = &Bar("Health");
        hud->fillEnergy = &Bar("Energy");
        uiManager->panelGameplay = hud;

        engine::GameObject& gm = scene->CreateObject("GameManager");
        gameManager = &gm.AddComponent<game::GameManager>();
        bag = &scene->CreateObject("Inventory").AddComponent<game::Inventory>();
        // The index doubles as the enum value, giving each ore type its own entry. The bag stores
        // pointers into the items array, so the entries must not move while it is in use.
        for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
            items[t].m_type = static_cast<game::OreType>(t);
            bag->m_typeToSODict[items[t].m_type] = &items[t];
        }
        // The capacity that appears as the second number in the death popup's "12/20".
        bag->m_maxAmount = 20;
        ads = &scene->CreateObject("AdsAdapter").AddComponent<game::AdsAdapter>();

        engine::GameObject& player = scene->CreateObject("Player");
        health = &player.AddComponent<game::HealthScript>();
        energy = &player.AddComponent<game::EnergyScript>();
        movement = &player.AddComponent<game::CharacterMovement>();
        movement->m_energy = energy;
        movement->m_health = health;
        // The controller sits on a bar object of its own but colours hud->fillEnergy, which is the
        // image the blinking test reads.
        energy->m_fillController =
            &Bar("BatteryColour")
                 .gameObject()
                 .AddComponent<game::EnergyFillController>(
                     hud->fillEnergy, game::BatteryBarSettings{.lowColor = {1.0f, 0.0f, 0.0f, 1.0f},
                                                               .blinkingInterval = 0.5f});
        respawnPoint = &scene->CreateObject("Respawn");
        respawnPoint->transform().SetPosition({5.0f, 1.0f, 5.0f});
        playerManager = &scene->CreateObject("PlayerManager").AddComponent<game::PlayerManager>();
        playerManager->characterMovement = movement;
        playerManager->m_respawnPos = &respawnPoint->transform();

        auto deathFrame = game::CreatePopupFrame(root(), "PopupDeath");
        auto retrieve = engine::ui::CreateButton<game::ButtonEffectLogic>(
            deathFrame.body.transform(), "Retrieve", engine::ui::RectSettings::Stretch(), {});
        auto respawn = engine::ui::CreateButton<game::ButtonEffectLogic>(
            deathFrame.body.transform(), "Respawn", engine::ui::RectSettings::Stretch(), {});
        engine::ui::Text& bagText = engine::ui::CreateText(deathFrame.body.transform(), "Bag",
                                                           engine::ui::RectSettings::Stretch(), {});
        death = &deathFrame.root.AddComponent<game::PopupDeath>(
            game::PopupDeathParts{deathFrame.Parts(), &respawn.button, &retrieve.button, &bagText});
        death->m_health = health;
        death->m_energy = energy;
        // Hidden only after its component and links are in place, so each test starts with the
        // popup closed.
        deathFrame.root.SetActive(false);
        uiManager->popupDeath = death;

        auto batteryFrame = game::CreatePopupFrame(root(), "PopupBattery");
        engine::ui::Text& price = engine::ui::CreateText(batteryFrame.body.transform(), "Price",
                                                         engine::ui::RectSettings::Stretch(), {});
        // Two parts stay null because the tests call the popup's methods directly; the price text
        // is needed, as one test reads it.
        battery = &batteryFrame.root.AddComponent<game::PopupBattery>(
            game::PopupBatteryParts{batteryFrame.Parts(), nullptr, nullptr, &price});
        battery->m_energy = energy;
        refill.energy = energy;
        // The shop item is a member of the fixture, so the popup borrows it and must not delete
        // it.
        battery->m_batteryItem = &refill;
        batteryFrame.root.SetActive(false);
        hud->m_popupBatteryFill = battery;

        // The start-up object's notices, without its start-up sequence (it stays asleep).
        engine::GameObject& init = scene->CreateObject("InitGame");
        init.SetActive(false);
        initGame = &init.AddComponent<game::InitGame>();
        initSlots = game::CreateNotifySlots(root(), {.count = 2});
        initGame->notifies = initSlots.objects;
        initGame->txtNotifies = initSlots.labels;
        // Set by hand because the object is inactive and does not start up by itself. Both static
        // pointers lead to the same object, so notices raised through either one land in
        // initSlots.
        game::InitGame::Instance = initGame;
        game::IStartupNotice::Instance = initGame;
        // One frame lets the new components start before a test changes any value.
        Frame();
    }
    // The static pointers outlive the fixture, so they are cleared to keep the next test from
    // reaching a destroyed object.
    ~RecoveryTest() override {
        game::InitGame::Instance = nullptr;
        game::IStartupNotice::Instance = nullptr;
    }

    engine::ui::Image& Bar(const char* name) {
        // The bars share one position and overlap, which is harmless because the tests read only
        // fill and colour.
        return engine::ui::CreateImage(
            root(), name,
            engine::ui::RectSettings::At(engine::ui::Anchor::TOP_LEFT, {0, 0}, {200, 20}));
    }
    // Puts `count` ores in the bag as a game in progress has them.
    void FillBag(int stone, int gold) {
        // Keys are numbered by ore type and the total is stored apart from them, so all three must
        // agree before the bag reads them back. FillBag(8, 4) writes 8 to Ore0, 4 to Ore3 and 12
        // as the total.
        store->SetInt("Ore0", stone);
        store->SetInt("Ore3", gold);
        PrefData::SetUserAmountOre(stone + gold);
        bag->RestoreFromStore();
    }
    [[nodiscard]] bool InitNoticeShows(const char* term) const {
        for (std::size_t i = 0; i < initSlots.objects.size(); ++i) {
            // A hidden slot does not count, whatever text its label still holds.
            if (initSlots.objects[i]->activeSelf() &&
                initSlots.labels[i]->text == engine::Locale::Translate(term)) {
                return true;
            }
        }
        return false;
    }

    game::PanelGP* hud = nullptr;
    game::GameManager* gameManager = nullptr;
    game::PlayerManager* playerManager = nullptr;
    game::Inventory* bag = nullptr;
    game::ItemDataSO items[game::ORE_TYPE_COUNT];
    game::AdsAdapter* ads = nullptr;
    game::HealthScript* health = nullptr;
    game::EnergyScript* energy = nullptr;
    game::CharacterMovement* movement = nullptr;
    engine::GameObject* respawnPoint = nullptr;
    game::PopupDeath* death = nullptr;
    game::PopupBattery* battery = nullptr;
    PricedRefill refill;
    game::InitGame* initGame = nullptr;
    // Kept apart from the base fixture's slots, so NoticesShowing() does not see these notices and
    // InitNoticeShows() does not see those.
    game::NotifySlots initSlots;
};

TEST_F(RecoveryTest, DamageFlashesTheOverlayAndTheBarsFollowTheValues) {
    health->InitValueFromPref();
    energy->InitValueFromPref();
    health->ChangeValue(-25.0f);
    energy->ChangeValue(-40.0f);
    EXPECT_FLOAT_EQ(hud->m_lowHealthImage->color.a, 1.0f) << "the flash starts at full opacity";
    // Half a second is enough for the flash to fade out and for the battery bar to reach 60 of
    // 100. The health bar moves more slowly and gets a further second before it is held to 0.75.
    Run(0.5);
    EXPECT_FLOAT_EQ(hud->m_lowHealthImage->color.a, 0.0f);
    EXPECT_NEAR(hud->fillEnergy->fillAmount, 0.6f, 1e-4f);
    EXPECT_GT(hud->fillHealth->fillAmount, 0.7f); // its fill eases towards the value
    Run(1.0);
    EXPECT_NEAR(hud->fillHealth->fillAmount, 0.75f, 1e-3f);
    health->ChangeValue(0.0f); // a change of nothing does not flash
    EXPECT_FLOAT_EQ(hud->m_lowHealthImage->color.a, 0.0f);
}

TEST_F(RecoveryTest, LowHealthTurnsTheHudPulseOnOnceAndOffAboveTheTrigger) {
    // Set directly to start above the trigger of 20 without an event; the two changes then lead to
    // 19, below it, and 21, above it.
    health->m_currentValue = 25.0f;
    health->ChangeValue(-6.0f);
    EXPECT_TRUE(hud->lowHealthShown());
    health->ChangeValue(2.0f); // 21
    EXPECT_FALSE(hud->lowHealthShown());
    // Resuming a saved low health shows the pulse without warning again.
    data->SetUserHealth(10.0f);
    // The crossing above has already recorded a warning, so the list is emptied to let the zero
    // below speak for the load alone.
    sounds->shots.clear();
    health->InitValueFromPref();
    EXPECT_TRUE(hud->lowHealthShown());
    EXPECT_EQ(sounds->Count("m_lowHealth"), 0);
}

TEST_F(RecoveryTest, TheBatteryBarBlinksWhileLowAndSettlesWhenRefilled) {
    const engine::Color normal = energy->m_fillController->m_normalColor;
    const engine::Color low = energy->m_fillController->m_lowColor;
    energy->ChangeValue(-90.0f);
    EXPECT_EQ(hud->fillEnergy->color, low);
    // Sample every frame for 2.1 s: each 0.5 s fade ends at the other colour.
    int reachedNormal = 0;
    int reachedLow = 0;
    bool atLow = true;
    // The fades end near 0.5, 1.0, 1.5 and 2.0 seconds, at normal, low, normal and low, so two
    // arrivals at each colour are expected. The last tenth of a second leaves room to catch the
    // fourth.
    for (int frame = 0; frame < 126; ++frame) {
        Frame();
        const engine::Color c = hud->fillEnergy->color;
        // Frames seldom land exactly on the end of a fade, hence the tolerance. The atLow flag
        // makes several close frames count as one arrival.
        if (atLow && glm::distance(c, normal) < 0.02f) {
            ++reachedNormal;
            atLow = false;
        } else if (!atLow && glm::distance(c, low) < 0.02f) {
            ++reachedLow;
            atLow = true;
        }
    }
    EXPECT_EQ(reachedNormal, 2);
    EXPECT_EQ(reachedLow, 2);
    energy->Recharge();
    EXPECT_EQ(hud->fillEnergy->color, normal);
    // Longer than one fade, so a blink still running after the refill would have changed the
    // colour by the next check.
    Run(1.0);
    EXPECT_EQ(hud->fillEnergy->color, normal);
}

TEST_F(RecoveryTest, AnEmptyBatterySwitchesOffTheHudsJetpackAndAutoDig) {
    hud->Jetpack();
    hud->AutoDig();
    movement->Jetpack(true);
    // Emptied without an event, so the switches are still on when the refused consumption has to
    // turn them off.
    energy->m_currentValue = 0.0f;
    EXPECT_FALSE(energy->AttemptConsumeValue(-1.0f));
    EXPECT_FALSE(hud->jetpackOn());
    EXPECT_FALSE(hud->autoDig());
    // One click switched it on and one switched it off; a second reaction to the empty battery
    // would add another.
    EXPECT_EQ(hud->jetpackClickCount(), 2) << "switched off once";
}

TEST_F(RecoveryTest, SwitchingTheJetpackOnWithAnEmptyBatteryOffersTheRefill) {
    // Not quite zero: this is under the 0.01 edge below which consumption is refused, so a nearly
    // empty battery must count as empty.
    energy->m_currentValue = 0.005f;
    movement->Jetpack(true);
    EXPECT_TRUE(battery->isShow);
    EXPECT_TRUE(movement->m_isJetpacking) << "the switch stays on until the first thrust fails";
    // Gives the popup time to fill in its text, which comes from the refill's GetPrice().
    Run(0.5);
    EXPECT_EQ(battery->m_fillText->text, "50$");
}

TEST_F(RecoveryTest, DyingWithTwelveOfTwentyOresAndRespawningForFree) {
    FillBag(8, 4);
    energy->m_currentValue = 30.0f;
    // Running out reaches the popup and the player within this call, so the checks below need no
    // frame.
    health->ChangeValue(-1000.0f);
    EXPECT_TRUE(death->isShow);
    EXPECT_FALSE(movement->enabled()) << "the player is off while the popup shows";
    EXPECT_EQ(death->txInventory->text, "12/20");
    Run(0.5);

    death->NormalRespawn();
    EXPECT_EQ(PrefData::UserAmountOre(), 0);
    EXPECT_TRUE(bag->m_inventoryDict.empty());
    for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
        // The default of -1 tells a missing key from a written zero, so the respawn must have
        // saved the emptied bag for each ore type and not only cleared it in memory.
        EXPECT_EQ(store->GetInt(fmt::format("Ore{}", t), -1), 0) << "type " << t;
    }
    EXPECT_FLOAT_EQ(health->m_currentValue, health->m_maxValue);
    // The battery was set to 30 before the death to show that the free respawn leaves it alone.
    EXPECT_FLOAT_EQ(energy->m_currentValue, 30.0f) << "health only";
    EXPECT_TRUE(movement->enabled());
    EXPECT_FALSE(death->isShow);
    EXPECT_EQ(game::RunStats::Current().deaths, 1);
}

TEST_F(RecoveryTest, TheRewardedRetrieveKeepsTheBagAndRefillsBothValues) {
    FillBag(10, 2);
    energy->m_currentValue = 30.0f;
    health->ChangeValue(-1000.0f);
    Run(0.5);
    // Calls the reward itself, with no video involved. Unlike the free respawn it keeps all 12
    // ores and fills the battery too.
    death->Retrieve();
    EXPECT_EQ(PrefData::UserAmountOre(), 12);
    EXPECT_EQ(bag->CountOf(game::OreType::STONE), 10);
    EXPECT_FLOAT_EQ(health->GetChargeRatio(), 1.0f);
    EXPECT_FLOAT_EQ(energy->GetChargeRatio(), 1.0f);
    EXPECT_FALSE(death->isShow);
}

TEST_F(RecoveryTest, AFailedRewardedVideoLeavesThePopupOpenWithANotice) {
    health->ChangeValue(-1000.0f);
    Run(1.5);
    death->AdsReward_Retry(); // no network yet: the facade reports the failure at once
    EXPECT_TRUE(death->isShow);
    EXPECT_TRUE(InitNoticeShows("noti_rw_ads_fail"));
    // Health still at zero shows that a failed video grants nothing.
    EXPECT_FLOAT_EQ(health->m_currentValue, 0.0f);

    battery->Show();
    Run(2.0);
    battery->AdsReward_FillBattery();
    EXPECT_TRUE(battery->isShow);
    EXPECT_TRUE(InitNoticeShows("noti_rw_ads_fail"));
}

TEST_F(RecoveryTest, APaidRefillNeedsTheMoney) {
    energy->m_currentValue = 0.0f;
    struct Case {
        int money;
        bool filled;
    };
    // The two amounts lie on either side of the price of 50. With 49 the popup stays open and the
    // money is untouched; with 50 the battery fills, the popup closes and nothing is left.
    for (const Case c : {Case{49, false}, Case{50, true}}) {
        SCOPED_TRACE(testing::Message() << "money " << c.money);
        data->SetUserMoney(c.money);
        energy->m_currentValue = 0.0f;
        battery->Show();
        Run(0.5);
        battery->BuyFillBattery();
        EXPECT_EQ(battery->isShow, !c.filled);
        EXPECT_FLOAT_EQ(energy->m_currentValue, c.filled ? energy->m_maxValue : 0.0f);
        EXPECT_EQ(PrefData::UserMoney(), c.filled ? 0 : c.money);
        // The refused case leaves the popup open, so it is closed here to let both passes begin
        // alike.
        battery->Hide();
        Run(0.5);
    }
    battery->Show();
    energy->m_currentValue = 0.0f;
    // The last pass left no money, so a full battery here shows that this grant does not go
    // through the shop.
    battery->FillBattery(); // the rewarded grant
    EXPECT_FLOAT_EQ(energy->GetChargeRatio(), 1.0f);
    EXPECT_FALSE(battery->isShow);
}

} // namespace
} // namespace playertest
