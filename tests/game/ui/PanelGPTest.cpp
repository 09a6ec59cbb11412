// The gameplay HUD's value operations: money with its refusal path, the bag clamped to its
// capacity, the item buttons following their counts, the jetpack and auto-dig toggles, the
// interact swap, the bars, and the overlay's damage flash and low-health pulse.
#include "game/ui/PanelGP.h"

#include "ShellFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/IAnalytics.h"
#include "engine/ui/Text.h"
#include "game/model/DataController.h"
#include "game/model/ITutorSteps.h"
#include "game/model/PrefData.h"
#include "game/ores/Inventory.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/ShellBuilder.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"
#include "support/AnalyticsReady.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gameuitest {
namespace {

namespace ui = engine::ui;
using game::PanelGP;
using game::PrefData;

// Keeps the clips it was asked to play instead of playing them.
class RecordingSound final : public game::SoundManager {
public:
    using SoundManager::SoundManager;
    // Notes the clip's address first and then forwards to the base class, so the normal path still
    // runs. The raw pointer stays valid because the fixture holds the clip it is compared with.
    void PlayShot(const game::ClipPtr& clip, float volume) override {
        played.push_back(clip.get());
        SoundManager::PlayShot(clip, volume);
    }
    std::vector<const engine::AudioClip*> played;
};

// Counts calls to Show, even repeated ones while it is open, and still opens as a normal popup
// would.
class CountingPopup final : public game::BasePopup {
public:
    void Show() override {
        ++shows;
        BasePopup::Show();
    }
    int shows = 0;
};

// Keeps the event names and drops the parameters. The names are copied into strings because a
// string_view may not outlive the call.
class RecordingAnalytics final : public engine::IAnalytics {
public:
    void LogEvent(std::string_view, std::string_view eventName,
                  std::span<const engine::AnalyticsParam>) override {
        events.emplace_back(eventName);
    }
    std::vector<std::string> events;
};

// Reports whatever step the test sets. NextTutor records its argument but leaves the step alone,
// so the tutorial stays on a step until the test moves it.
class FakeTutor final : public game::ITutorSteps {
public:
    [[nodiscard]] int CurrentStep() const override { return step; }
    void NextTutor(int stepNext) override { completed.push_back(stepNext); }
    int step = 1;
    std::vector<int> completed;
};

class PanelGPTest : public ShellFixture {
protected:
    // The saved counts are set before the HUD's first frame, which matches the item buttons to
    // them: no lamps and two sticks of dynamite cover both the hidden and the shown start.
    PanelGPTest() {
        PrefData::SetUserMoney(100);
        PrefData::SetUserLamp(0);
        PrefData::SetUserDynamite(2);
        data = &scene->CreateObject("DataController").AddComponent<game::DataController>();
        bag = &scene->CreateObject("Bag").AddComponent<game::Inventory>();
        bag->m_maxAmount = 10;

        // The manager gets the slots' objects and labels, while the fixture keeps its own handle
        // to them so that ShownNotices can read what the manager displays.
        slots = game::CreateNotifySlots(root());
        manager = &scene->CreateObject("UIManager").AddComponent<game::UIManager>();
        manager->notifies = slots.objects;
        manager->txtNotifies = slots.labels;

        // Just the refusal clip is filled in, as it is the one the money test looks for.
        game::SoundClips clips;
        clips.m_notEnoughMoney = notEnough;
        auto* shot = &scene->CreateObject("Shot").AddComponent<engine::AudioSource>();
        sound = &scene->CreateObject("Sound").AddComponent<RecordingSound>(
            game::SoundSources{.sounds = {shot}}, clips);

        popupMoney = &ui::CreateElement(root(), "PopupMoney", ui::RectSettings::Stretch())
                          .AddComponent<CountingPopup>();
        // Starts hidden, so it is the HUD's call to Show that opens it.
        popupMoney->gameObject().SetActive(false);

        engine::GameObject& hudObject =
            ui::CreateElement(root(), "HUD", ui::RectSettings::Stretch());
        engine::Transform& h = hudObject.transform();
        hud = &hudObject.AddComponent<PanelGP>();
        manager->panelGameplay = hud;
        hud->btnShovel = Button(h, "Dig");
        hud->btnShovel2 = Button(h, "Dig2");
        hud->btnInteract = Button(h, "Interact");
        hud->btnLamp = Button(h, "Lamp");
        hud->btnDynamite = Button(h, "Dynamite");
        hud->btnJetpack = Button(h, "Jetpack");
        hud->btnAutoDig = Button(h, "AutoDig");
        hud->txtMoney = &Label(h, "Money");
        hud->txtBag = &Label(h, "Bag");
        hud->txtQuantityLamp = &Label(h, "Lamps");
        hud->txtQuantityDynamite = &Label(h, "Dynamite");
        hud->fillHealth =
            &ui::CreateImage(h, "Health", {}, {.fillMethod = ui::FillMethod::HORIZONTAL});
        hud->fillEnergy =
            &ui::CreateImage(h, "Energy", {}, {.fillMethod = ui::FillMethod::HORIZONTAL});
        hud->onJetpack = &ui::CreateElement(h, "JetOn", {});
        hud->offJetpack = &ui::CreateElement(h, "JetOff", {});
        hud->onAuto = &ui::CreateElement(h, "AutoOn", {});
        hud->offAuto = &ui::CreateElement(h, "AutoOff", {});
        hud->m_lowHealthImage =
            &ui::CreateImage(h, "Overlay", ui::RectSettings::Stretch(),
                             {.color = {0.8f, 0.0f, 0.0f, 0.0f}, .raycastTarget = false});
        hud->m_popupMoney = popupMoney;
        // The interact button starts hidden with both dig buttons visible, the state
        // ActiveInteract(false) is expected to return to.
        hud->btnInteract->gameObject().SetActive(false);

        engine::Services::InstallAnalytics(&analytics);
        // Runs the panel's first frame now that its fields are assigned; the buttons are wired and
        // the item buttons matched to the saved counts there, so the tests start from a settled
        // HUD.
        Frame();
    }
    // Instance is static and may point to a FakeTutor local to a test body, which is gone by now.
    // Clearing it keeps the next test from calling through a dangling pointer, even when a test
    // stopped early.
    ~PanelGPTest() override { game::ITutorSteps::Instance = nullptr; }

    game::ButtonEffectLogic* Button(engine::Transform& parent, const char* name) {
        return &ui::CreateButton<game::ButtonEffectLogic>(parent, name, {}).button;
    }
    ui::Text& Label(engine::Transform& parent, const char* name) {
        return ui::CreateText(parent, name, {}, {});
    }

    // Gathers the texts of the active slots in slot order. Inactive ones are skipped because a
    // hidden label can keep the text of an earlier notice.
    [[nodiscard]] std::vector<std::string> ShownNotices() const {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < slots.objects.size(); ++i) {
            if (slots.objects[i]->activeSelf()) {
                shown.push_back(slots.labels[i]->text);
            }
        }
        return shown;
    }
    // The overlay's alpha, which both the damage flash and the low-health pulse drive; 0 is
    // invisible.
    [[nodiscard]] float Overlay() const { return hud->m_lowHealthImage->color.a; }

    // Member initialisers run before the constructor body, so the clip exists when it is handed to
    // the SoundClips. Its samples are silent, as the tests compare its address and not its sound.
    game::ClipPtr notEnough =
        engine::AudioClip::Create("not_enough", std::vector<float>(800, 0.0f), 8000).clip;
    game::DataController* data = nullptr;
    game::NotifySlots slots;
    game::UIManager* manager = nullptr;
    RecordingSound* sound = nullptr;
    CountingPopup* popupMoney = nullptr;
    PanelGP* hud = nullptr;
    game::Inventory* bag = nullptr;
    RecordingAnalytics analytics;
    testsupport::AnalyticsReady analyticsReady;
};

// Affordable means the result is not below zero: 100 - 100 = 0 is accepted, 100 - 101 = -1 is
// refused and leaves the money at 100.
TEST_F(PanelGPTest, MoneyChangesOnlyWhenAffordable) {
    struct Case {
        const char* name;
        int start;
        int add;
        bool accepted;
        int money;
        std::vector<std::string> notices; // as shown (translated)
    };
    const std::vector<Case> cases = {
        {"spending everything is allowed", 100, -100, true, 0, {}},
        {"one more than there is is refused", 100, -101, false, 100, {"Not enough money!"}},
        {"a gain shows its amount", 0, 25, true, 25, {"+25$"}},
        {"zero only refreshes", 40, 0, true, 40, {}},
        {"a small purchase", 40, -15, true, 25, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->SetUserMoney(c.start);
        // A marker the HUD would not write: an accepted change must replace it, even an add of 0,
        // while a refusal must leave the label untouched.
        hud->txtMoney->text = "stale";
        sound->played.clear();
        // The popup's count runs on over the cases, so the check below takes the difference.
        const int offersBefore = popupMoney->shows;

        EXPECT_EQ(hud->SetupMoney(c.add), c.accepted);
        EXPECT_EQ(data->UserMoney(), c.money);
        EXPECT_EQ(PrefData::UserMoney(), c.money) << "written through to the store";
        EXPECT_EQ(hud->txtMoney->text, c.accepted ? std::to_string(c.money) : "stale");
        EXPECT_EQ(ShownNotices(), c.notices);
        // A refusal has three effects, expected together: the notice, one opening of the money
        // popup and the refusal sound. An accepted change has none of them.
        const bool refused = !c.accepted;
        EXPECT_EQ(popupMoney->shows - offersBefore, refused ? 1 : 0);
        EXPECT_EQ(sound->played, refused ? std::vector<const engine::AudioClip*>{notEnough.get()}
                                         : std::vector<const engine::AudioClip*>{});
        // Without this wait a notice from this case would still be active and would turn up in the
        // next case's list.
        Run(2.1); // the notices go
    }
}

TEST_F(PanelGPTest, NoticesOfMoneyAreColouredByKind) {
    hud->SetupMoney(25);
    EXPECT_EQ(slots.labels[0]->color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // From 125 after the gain this is refused. The first notice is still up, so the red one takes
    // the next slot, which is why labels[1] is read.
    EXPECT_FALSE(hud->SetupMoney(-1000));
    EXPECT_EQ(slots.labels[1]->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(PanelGPTest, TheBagIsClampedToItsCapacity) {
    struct Case {
        int load;
        int add;
        int capacity;
        int stored;
    };
    // The sum is clamped to 0 and the capacity: 9 + 5 = 14 stores 10, 2 - 5 = -3 stores 0. With an
    // add of 0, a load of 8 is still cut to a capacity of 5.
    const std::vector<Case> cases = {
        {9, 5, 10, 10}, {2, -5, 10, 0}, {3, 4, 10, 7},
        {0, 0, 10, 0},  {8, 0, 5, 5}, // a smaller bag drops the excess
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.load << " + " << c.add << " in " << c.capacity);
        PrefData::SetUserAmountOre(c.load);
        bag->m_maxAmount = c.capacity;
        hud->SetupBag(c.add);
        EXPECT_EQ(PrefData::UserAmountOre(), c.stored);
        EXPECT_EQ(hud->txtBag->text, std::to_string(c.stored) + "/" + std::to_string(c.capacity));
    }
    // The capacity is still 5 from the last case, hence "0/5": resetting empties the bag but
    // leaves its size.
    hud->ResetBag();
    EXPECT_EQ(PrefData::UserAmountOre(), 0);
    EXPECT_EQ(hud->txtBag->text, "0/5");
}

TEST_F(PanelGPTest, WithoutABagNothingGoesIn) {
    // A frame passes before the singleton is checked, and the fixture's bag pointer must not be
    // used from here on.
    engine::Destroy(bag->gameObject());
    Frame();
    ASSERT_EQ(game::Inventory::Instance, nullptr);
    PrefData::SetUserAmountOre(0);
    // With no Inventory the capacity counts as 0, so the 3 ores are clamped away and the label
    // reads "0/0".
    hud->SetupBag(3);
    EXPECT_EQ(PrefData::UserAmountOre(), 0);
    EXPECT_EQ(hud->txtBag->text, "0/0");
}

// The step completes when the stored amount is exactly 3 while step 6 is current. Passing beyond
// does not count: 3 + 1 = 4 completes nothing, and coming back down to 3 does.
TEST_F(PanelGPTest, ReachingThreeOresCompletesTutorialStepSixOnlyDuringIt) {
    FakeTutor tutor;
    game::ITutorSteps::Instance = &tutor;
    PrefData::SetUserAmountOre(1);
    tutor.step = 5;
    hud->SetupBag(2); // 3 during step 5
    EXPECT_TRUE(tutor.completed.empty());
    tutor.step = 6;
    hud->SetupBag(1); // 4 during step 6
    EXPECT_TRUE(tutor.completed.empty());
    hud->SetupBag(-1); // exactly 3 during step 6
    EXPECT_EQ(tutor.completed, std::vector<int>{6});
    EXPECT_EQ(analytics.events, std::vector<std::string>{"complete_pickup_stones"});

    // The load is still 3 and the fake is still on step 6, so SetupBag(0) would complete the step
    // again if the panel reached the tutor. With Instance null it must skip it without crashing.
    game::ITutorSteps::Instance = nullptr; // both sequences done
    hud->SetupBag(0);
    EXPECT_EQ(tutor.completed, std::vector<int>{6});
}

// Lamps and dynamite follow the same rules, so the table holds pointers to the panel's members and
// one loop runs both through the same steps.
TEST_F(PanelGPTest, ItemButtonsShowWhileThereIsStock) {
    struct Item {
        const char* name;
        void (PanelGP::*setup)(int);
        game::ButtonEffectLogic* PanelGP::*button;
        ui::Text* PanelGP::*quantity;
        int (*stored)();
    };
    const Item items[] = {
        {"lamp", &PanelGP::SetupLamp, &PanelGP::btnLamp, &PanelGP::txtQuantityLamp,
         &PrefData::UserLamp},
        {"dynamite", &PanelGP::SetupDynamite, &PanelGP::btnDynamite, &PanelGP::txtQuantityDynamite,
         &PrefData::UserDynamite},
    };
    // The first frame matched the buttons to the saved counts: no lamps, two sticks.
    EXPECT_FALSE((hud->*items[0].button)->gameObject().activeSelf());
    EXPECT_TRUE((hud->*items[1].button)->gameObject().activeSelf());
    EXPECT_EQ((hud->*items[1].quantity)->text, "2");
    // The setups are called on a local reference: g++ 12 with -fsanitize=vptr miscompiles a
    // member-function-pointer call on a member reached through `this` (`(hud->*setup)(1)`),
    // re-reading `this` from a register that only the virtual-function path has set.
    PanelGP& panel = *hud;
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        // Starting from the stored count lets one sequence fit both items: lamps go 0, 1, 0 and
        // dynamite goes 2, 3, 0. The button must be visible at the middle count and hidden at the
        // last.
        const int start = item.stored();
        (panel.*item.setup)(1);
        EXPECT_EQ(item.stored(), start + 1);
        EXPECT_TRUE((hud->*item.button)->gameObject().activeSelf());
        EXPECT_EQ((hud->*item.quantity)->text, std::to_string(start + 1));
        (panel.*item.setup)(-(start + 1));
        EXPECT_EQ(item.stored(), 0);
        EXPECT_FALSE((hud->*item.button)->gameObject().activeSelf());
    }
}

TEST_F(PanelGPTest, TheJetpackIsOnWhileItsToggleCountIsOdd) {
    for (int press = 1; press <= 3; ++press) {
        hud->Jetpack();
        const bool on = press % 2 == 1;
        EXPECT_EQ(hud->jetpackOn(), on) << press;
        EXPECT_EQ(hud->onJetpack->activeSelf(), on);
        EXPECT_EQ(hud->offJetpack->activeSelf(), !on);
    }
    // Switching off goes through the same count as a press: 3 is odd, so the first check makes it
    // 4, and the second finds it even and leaves it at 4. Adding one regardless would turn the
    // jetpack back on.
    EXPECT_EQ(hud->jetpackClickCount(), 3);
    hud->CheckOffJetPack();
    EXPECT_FALSE(hud->jetpackOn());
    hud->CheckOffJetPack(); // already off: stays off
    EXPECT_FALSE(hud->jetpackOn());
    EXPECT_EQ(hud->jetpackClickCount(), 4);
    EXPECT_TRUE(hud->offJetpack->activeSelf());
}

TEST_F(PanelGPTest, AutoDigFlipsAndOnlyTurnsOffOnCheck) {
    // Called while auto-dig is already off, this must not flip it on, which a plain toggle would
    // do.
    hud->CheckOffAutoDig();
    EXPECT_FALSE(hud->autoDig());
    hud->AutoDig();
    EXPECT_TRUE(hud->autoDig());
    EXPECT_TRUE(hud->onAuto->activeSelf());
    EXPECT_FALSE(hud->offAuto->activeSelf());
    hud->CheckOffAutoDig();
    EXPECT_FALSE(hud->autoDig());
    EXPECT_FALSE(hud->onAuto->activeSelf());
    EXPECT_TRUE(hud->offAuto->activeSelf());
}

// Presses the buttons rather than calling the panel, so it fails if the first frame did not
// connect them to the toggles.
TEST_F(PanelGPTest, TheToggleButtonsWork) {
    hud->btnJetpack->Press();
    hud->btnAutoDig->Press();
    EXPECT_TRUE(hud->jetpackOn());
    EXPECT_TRUE(hud->autoDig());
}

// Just the first dig button is swapped out; the second stays visible so that digging remains
// possible beside an interaction.
TEST_F(PanelGPTest, InteractTakesTheFirstDigButtonsPlace) {
    hud->ActiveInteract(true);
    EXPECT_TRUE(hud->btnInteract->gameObject().activeSelf());
    EXPECT_FALSE(hud->btnShovel->gameObject().activeSelf());
    EXPECT_TRUE(hud->btnShovel2->gameObject().activeSelf());
    hud->ActiveInteract(false);
    EXPECT_FALSE(hud->btnInteract->gameObject().activeSelf());
    EXPECT_TRUE(hud->btnShovel->gameObject().activeSelf());
}

TEST_F(PanelGPTest, BarsFollowTheirValues) {
    hud->ChangeHealth(0.25f);
    hud->ChangeEnergy(0.8f);
    EXPECT_FLOAT_EQ(hud->fillHealth->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(hud->fillEnergy->fillAmount, 0.8f);
    // Values outside 0 to 1 are clamped before they reach the fill: -0.5 gives 0 and 3 gives 1.
    hud->ChangeHealth(-0.5f);
    hud->ChangeEnergy(3.0f);
    EXPECT_FLOAT_EQ(hud->fillHealth->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(hud->fillEnergy->fillAmount, 1.0f);
}

TEST_F(PanelGPTest, DamageFlashesTheOverlayOnGameTime) {
    hud->SetDamageTaken();
    EXPECT_FLOAT_EQ(Overlay(), 1.0f);
    EXPECT_EQ(hud->m_lowHealthImage->color.r, 0.8f) << "the colour is kept";
    // At scale 0 frames still run but game time stands still, so a flash driven by unscaled time
    // would fade during this half second and fail.
    engine::Time::SetTimeScale(0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(Overlay(), 1.0f) << "holds while the game is paused";
    engine::Time::SetTimeScale(1.0f);
    // These two runs bracket the fade's length: still under way after 0.1 s of game time, finished
    // by 0.25 s. The paused half second does not count.
    Run(0.1);
    EXPECT_GT(Overlay(), 0.0f);
    EXPECT_LT(Overlay(), 1.0f);
    Run(0.15);
    EXPECT_FLOAT_EQ(Overlay(), 0.0f);
}

// One sweep from 0 to 0.4 takes about 0.7 s, so a full cycle is about 1.4 s and the three seconds
// hold a little over two.
TEST_F(PanelGPTest, LowHealthPulsesForThreeSecondsThenFades) {
    hud->SetLowHealth(true);
    EXPECT_TRUE(hud->lowHealthShown());
    Run(0.72);
    EXPECT_NEAR(Overlay(), 0.4f, 0.02f); // the far end of the pulse
    Run(0.7);
    EXPECT_NEAR(Overlay(), 0.0f, 0.02f); // and back
    float highest = 0.0f;
    // The 90 frames span 1.5 s, longer than a whole cycle, so a running pulse must reach its peak
    // somewhere inside them; a single reading could land near 0.
    for (int i = 0; i < 90; ++i) { // to 2.92 s
        Frame();
        highest = std::max(highest, Overlay());
    }
    EXPECT_NEAR(highest, 0.4f, 0.02f) << "still pulsing";
    // This reaches about 3.27 s, leaving some 0.27 s after the pulse ends for the fade.
    Run(0.35); // the three seconds are up and the closing fade has run
    EXPECT_FLOAT_EQ(Overlay(), 0.0f);
    Run(2.0);
    EXPECT_FLOAT_EQ(Overlay(), 0.0f) << "the pulse does not come back by itself";
    // The flag outlives the visible pulse. It is what lets further low-health calls be ignored
    // until SetLowHealth(false) clears it.
    EXPECT_TRUE(hud->lowHealthShown()) << "until health rises above the threshold";
}

TEST_F(PanelGPTest, LowHealthTwiceStartsThePulseOnceAndRecoveryEndsIt) {
    hud->SetLowHealth(true);
    Run(0.35);
    // Taken on the way up, at half of the first sweep. A restarted pulse would drop back towards 0
    // and read lower a frame later.
    const float halfway = Overlay();
    hud->SetLowHealth(true); // a second hit below the threshold
    Frame();
    EXPECT_GT(Overlay(), halfway) << "the pulse went on rather than starting over";
    Run(2.0);
    // Called about 2.4 s in. Had it renewed the three seconds, the pulse would still be going at
    // 3.4 s, where the overlay is expected to be 0.
    hud->SetLowHealth(true);
    Run(1.0); // the first pulse's three seconds are over
    EXPECT_FLOAT_EQ(Overlay(), 0.0f);

    // Clearing the flag is what allows the next call to start a pulse; without it that call would
    // be ignored like the repeats above.
    hud->SetLowHealth(false);
    EXPECT_FALSE(hud->lowHealthShown());
    hud->SetLowHealth(true); // fell below again: a new pulse
    Run(0.7);
    EXPECT_NEAR(Overlay(), 0.4f, 0.03f);
    hud->SetLowHealth(false); // healed mid-pulse: off at once
    EXPECT_FLOAT_EQ(Overlay(), 0.0f);
    // Longer than the cancelled pulse's three seconds, so anything it left scheduled would have
    // come due and could show on the overlay.
    Run(3.5);
    EXPECT_FLOAT_EQ(Overlay(), 0.0f) << "the old timer does not fire";
}

} // namespace
} // namespace gameuitest
