// Opening chests: the reward popup's rows and what closing it gives (doubled by a video),
// and the end chest, which gives no rewards but ends the level.
#include "EconomyFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/caves/CaveLooks.h"
#include "game/caves/ChestDataSO.h"
#include "game/caves/ChestEnd.h"
#include "game/caves/ChestNormal.h"
#include "game/caves/ChestSpawnable.h"
#include "game/caves/ItemReward.h"
#include "game/caves/PopupReward.h"
#include "game/finds/ChestCollectable.h"
#include "game/finds/ChestKindSO.h"
#include "game/finds/ISpecialData.h"
#include "game/model/Belongings.h"
#include "game/model/IStartupNotice.h"
#include "game/model/PrefData.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/ores/OreObjectSettings.h"
#include "game/player/IPlayerLife.h"
#include "game/ui/UIManager.h"
#include "support/AnalyticsReady.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using game::s_ItemReward;
using game::TypeReward;

class RecordingAnalytics final : public engine::IAnalytics {
public:
    // Keeps the event name alone and drops the other string and the parameters, so Has tells
    // whether an event was logged, not how often or with what.
    void LogEvent(std::string_view, std::string_view eventName,
                  std::span<const engine::AnalyticsParam>) override {
        events.emplace_back(eventName);
    }
    [[nodiscard]] bool Has(const std::string& name) const {
        return std::find(events.begin(), events.end(), name) != events.end();
    }
    std::vector<std::string> events;
};

class Respawns final : public game::IPlayerLife {
public:
    // Makes this object the game's IPlayerLife until the destructor clears the pointer again, so a
    // test has to keep it alive for as long as a chest may ask for a respawn.
    Respawns() { Instance = this; }
    ~Respawns() override { Instance = nullptr; }
    void OnPlayerDeath() override {}
    void PlayerRespawn() override { ++count; }
    int count = 0;
};

// What a placed find carries: its record, whose index is its flag.
class FindRecord final : public engine::Component, public game::ISpecialData {
public:
    [[nodiscard]] const game::RareData& SpecialRareData() const override { return data; }
    void SetSpecialRareData(const game::RareData& d) override { data = d; }
    game::RareData data;
};

class Notices final : public game::IStartupNotice {
public:
    Notices() { Instance = this; }
    ~Notices() override { Instance = nullptr; }
    void Notify(std::string_view s) override { shown.emplace_back(s); }
    std::vector<std::string> shown;
};

// Entry order is row order: entry 0 fills row 0 with "x100" and entry 2 fills row 2 with "x2". The
// lamp entry of 0 is there to exercise the row that must stay hidden.
const std::vector<s_ItemReward> CHEST{
    {TypeReward::Money, 100}, {TypeReward::Lamp, 0}, {TypeReward::Dynamite, 2}};

class ChestRewardTest : public economytest::EconomyFixture {
protected:
    ChestRewardTest() {
        runtime.AddSystem(animation);
        engine::Services::InstallAnalytics(&analytics);
        engine::GameObject& o = Make("popup");
        o.SetActive(false);
        popup = &o.AddComponent<game::PopupReward>();
        // One row for each entry of CHEST, with only the amount label wired, since that label and
        // the row's active state are what the tests read.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& row = Make("row" + std::to_string(i));
            auto& item = row.AddComponent<game::ItemReward>();
            item.txtAmount = &Make("amount").AddComponent<engine::ui::Text>();
            popup->itemRewards.push_back(&item);
        }
        // Starting from zero lets each later balance be read directly as the sum of what the popup
        // paid.
        game::PrefData::SetUserMoney(0);
        game::PrefData::SetUserLamp(0);
        game::PrefData::SetUserDynamite(0);
    }
    // The animation system is a member of this class and is destroyed before the inherited
    // runtime, so it has to be unregistered first or the runtime would keep a dangling entry.
    ~ChestRewardTest() override { runtime.RemoveSystem(animation); }
    bool RowShown(int i) const { return popup->itemRewards[i]->gameObject().activeSelf(); }
    std::string RowText(int i) const { return popup->itemRewards[i]->txtAmount->text; }

    // Builds a chest of the wanted kind with its look, animator and opening clip already joined.
    // Rewards and popup are left unset, because the tests supply them in different ways.
    template <typename Kind> Kind& Chest() {
        engine::GameObject& o = Make("chest");
        game::AddChestLook(o, false);
        auto& animator = o.AddComponent<engine::Animator>(game::MakeChestController());
        Kind& chest = o.AddComponent<Kind>();
        chest.animator = &animator;
        chest.clip = game::CHEST_OPEN_STATE;
        return chest;
    }

    engine::AnimationSystem animation;
    engine::Services::Scope servicesScope;
    RecordingAnalytics analytics;
    testsupport::AnalyticsReady analyticsReady;
    game::PopupReward* popup = nullptr;
};

TEST_F(ChestRewardTest, TwoRowsShowAndClosingGivesTheMoneyAndTheSticks) {
    popup->ShowInfor(CHEST);
    EXPECT_TRUE(popup->isShow);
    EXPECT_TRUE(RowShown(0));
    EXPECT_EQ(RowText(0), "x100");
    EXPECT_FALSE(RowShown(1)) << "a line of 0 lamps hides its row";
    EXPECT_TRUE(RowShown(2));
    EXPECT_EQ(RowText(2), "x2");
    EXPECT_EQ(game::Belongings::Money(), 0) << "nothing is given before the close";

    popup->Hide();
    EXPECT_EQ(game::Belongings::Money(), 100);
    EXPECT_EQ(game::Belongings::Dynamite(), 2);
    EXPECT_EQ(game::Belongings::Lamps(), 0);
    popup->Hide(); // closing twice gives nothing more
    EXPECT_EQ(game::Belongings::Money(), 100);
}

TEST_F(ChestRewardTest, TheVideoDoublesThisOpeningOnlyAndAFailedOneKeepsThePopupOpen) {
    Notices notices;
    // A mutable copy, so that the later check on its amount can show that doubling did not write
    // through to the caller's list.
    std::vector<s_ItemReward> chestList = CHEST;
    popup->ShowInfor(chestList);
    Make("ads").AddComponent<game::AdsAdapter>();
    Frames(1);
    // A failed video must leave the offer open and pay nothing, so the player can still close the
    // popup for the plain reward.
    popup->AdsReward_DoubleTake(); // the headless network has no video to give
    EXPECT_TRUE(popup->isShow);
    EXPECT_EQ(notices.shown, std::vector<std::string>{"noti_rw_ads_fail"});
    EXPECT_EQ(game::Belongings::Money(), 0);

    // Pays twice each amount and closes: 2 x 100 money and 2 x 2 sticks.
    popup->DoubleTake();
    EXPECT_FALSE(popup->isShow);
    EXPECT_EQ(game::Belongings::Money(), 200);
    EXPECT_EQ(game::Belongings::Dynamite(), 4);
    EXPECT_EQ(chestList[0].amount, 100) << "the chest's own list is unchanged";

    // Opening the same list again must start undoubled: 200 + 100 gives 300, where a leftover
    // doubling would give 400.
    popup->ShowInfor(chestList);
    popup->Hide();
    EXPECT_EQ(game::Belongings::Money(), 300);
}

TEST_F(ChestRewardTest, ACaveChestOpensItsLidThenOffersItsRewards) {
    auto& chest = Chest<game::ChestNormal>();
    chest.SetRewards(CHEST);
    chest.m_popup = popup;
    Frames(1);
    // The lid is looked for two levels below the chest, among the children of its children.
    engine::Transform* lid = nullptr;
    for (engine::Transform* t : chest.transform().children()) {
        for (engine::Transform* c : t->children()) {
            if (c->gameObject().name == "Lid") {
                lid = c;
            }
        }
    }
    ASSERT_NE(lid, nullptr);
    chest.ClickInteract();
    EXPECT_TRUE(analytics.Has("player_open_chest"));
    Seconds(0.3);
    EXPECT_FALSE(popup->isShow);
    // Comes on top of the 0.3 s already run, so the whole delay and opening have certainly passed
    // by the next check.
    Seconds(game::Chest::GLITTER_DELAY + game::CHEST_OPEN_SECONDS);
    EXPECT_TRUE(popup->isShow);
    // A forward y above 0.9 puts the lid's forward axis within about 26 degrees of straight up.
    EXPECT_GT(lid->forward().y, 0.9f) << "the lid stands open, past upright";
    EXPECT_EQ(RowText(0), "x100");
}

TEST_F(ChestRewardTest, TheEndChestRespawnsAndLogsTheLevelCompleteWithoutRewards) {
    Respawns life;
    auto& chest = Chest<game::ChestEnd>();
    // Rewards are set on purpose: the unchanged money below then shows that this kind of chest
    // ignores them.
    chest.SetRewards(CHEST);
    Frames(1);
    chest.ClickInteract();
    Seconds(0.2);
    EXPECT_EQ(life.count, 0);
    EXPECT_FALSE(analytics.Has("level_complete"));
    Seconds(game::Chest::GLITTER_DELAY + game::CHEST_OPEN_SECONDS);
    EXPECT_EQ(life.count, 1);
    EXPECT_TRUE(analytics.Has("level_complete"));
    EXPECT_FALSE(popup->isShow);
    EXPECT_EQ(game::Belongings::Money(), 0);
}

} // namespace

namespace {

// A buried chest remembers itself in the rare finds' "chest" flags, as its record says, and
// offers the rewards its asset gave it.
TEST_F(ChestRewardTest, ABuriedChestMarksItsFindCollectedAndOffersItsAssetsRewards) {
    auto& chest = Chest<game::ChestSpawnable>();
    engine::GameObject& carrier = Make("find");
    auto& record = carrier.AddComponent<FindRecord>();
    // The index is the position of the find's flag in the saved string: index 2 gives "001", two
    // unset flags and then a set one.
    record.data.m_index = 2;
    chest.m_specialData = &carrier.transform();
    chest.m_popup = popup;
    game::ChestDataSO asset;
    asset.m_rewards = CHEST;
    // SetData is called through the base type, and the asset's own reward list must still reach
    // the chest, as the "x100" row shows later.
    const game::SpecialStatsSO& placed = asset;
    placed.SetData(chest.gameObject());
    Frames(1);
    EXPECT_FALSE(engine::Prefs::HasKey("spchest"));
    chest.ClickInteract();
    EXPECT_EQ(engine::Prefs::GetString("spchest"), "001");
    Seconds(game::Chest::GLITTER_DELAY + game::CHEST_OPEN_SECONDS + 0.1);
    ASSERT_TRUE(popup->isShow);
    EXPECT_EQ(RowText(0), "x100");
    popup->Hide();
    EXPECT_EQ(game::Belongings::Money(), 100);
    EXPECT_EQ(game::Belongings::Dynamite(), 2);
}

} // namespace

namespace {

// The buried chest the rare finds place: its pick-up offers it for opening, and opening it
// marks its find and offers what its chest asset holds; it stays where it lies.
TEST_F(ChestRewardTest, ThePlacedBuriedChestOpensWithItsAssetsRewards) {
    auto& ui = Make("ui").AddComponent<game::UIManager>();
    // The chest gets no m_popup in this test; the popup is offered through the UIManager instead.
    ui.popupReward = popup;
    const engine::Prefab prefab = game::MakeBuriedChestPrefab(game::OreObjectSettings{});
    engine::GameObject& o = Make("buried", {0.0f, -5.0f, 0.0f});
    prefab.build(o);
    game::ChestKindSO kind;
    kind.m_money = 400;
    kind.m_lamps = 1;
    kind.m_dynamite = 0;
    auto* record = o.GetComponent<game::ChestCollectable>();
    ASSERT_NE(record, nullptr);
    // Index 1 makes the saved flags "01", and the kind supplies the amounts: 400 money and 1 lamp
    // show, while 0 dynamite hides row 2.
    record->SetSpecialRareData({{0.0f, -5.0f, 0.0f}, 1, &kind});
    auto* chest = o.GetComponent<game::ChestSpawnable>();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(record->m_interactable, chest);
    Frames(1);

    chest->ClickInteract();
    EXPECT_EQ(engine::Prefs::GetString("spchest"), "01");
    Seconds(game::Chest::GLITTER_DELAY + game::CHEST_OPEN_SECONDS + 0.1);
    ASSERT_TRUE(popup->isShow);
    EXPECT_EQ(RowText(0), "x400");
    EXPECT_EQ(RowText(1), "x1");
    EXPECT_FALSE(RowShown(2));
    popup->Hide();
    EXPECT_EQ(game::Belongings::Money(), 400);
    EXPECT_EQ(game::Belongings::Lamps(), 1);
    // Nothing is placed under the chest here, so a body left to gravity would have dropped well
    // below -5 by now.
    EXPECT_NEAR(o.transform().position().y, -5.0f, 1e-3f) << "the opened chest fell";
}

} // namespace
