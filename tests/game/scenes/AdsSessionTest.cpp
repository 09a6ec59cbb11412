// The whole game started on the simulated ad networks, as `--ads sim` runs it: a death's
// "keep the ores" rewarded video returns the bag when the network fills, and shows the
// failure notice when it does not; every paid impression is reported.
#include "../../engine/services/ServicesTestSupport.h"
#include "engine/core/Time.h"
#include "engine/locale/Locale.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/model/PrefData.h"
#include "game/monetisation/AdStats.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/ores/Inventory.h"
#include "game/player/HealthScript.h"
#include "game/player/PopupDeath.h"
#include "game/scenes/AdServices.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/StartupScene.h"
#include "game/settings/PopupSetting.h"
#include "game/state/InitGame.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/UIManager.h"
#include "support/FrameSteps.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Runs a complete game session against simulated ad networks and checks consent, the rewarded
// video offered at a death, and the revenue events. Begin loads the data, fixes the networks'
// behaviour, wires the ad services into both scenes' settings and loads the startup scene; Start
// also waits until loading is over and the first rewarded request has an answer. Tests then
// advance the session in fixed steps of 1/60 s and act through the objects the scenes report in
// made and startup. The data is read from the relative folder "data", so the working directory
// matters.
constexpr double STEP = 1.0 / 60.0;

class AdsSessionTest : public ::testing::Test {
protected:
    // The game on the simulated networks at `fill`, for a player in `region`; `form` draws
    // the consent form (none: it accepts at once).
    void Begin(float fill, const std::string& region = "US",
               engine::adnet::IConsentFormPresenter* form = nullptr) {
        std::string error;
        auto loaded = game::GameSceneData::Load("data", error);
        ASSERT_TRUE(loaded) << error;
        data = *loaded;
        engine::PhysicsLayers::SetActive(data.physicsLayers);
        auto adData = game::AdNetworkData::Load("data", error);
        ASSERT_TRUE(adData) << error;
        // Each format gets the same fill rate and no display failures, so whether an ad plays
        // depends on the fill alone.
        for (auto& format : adData->network.formats) {
            format.fillRate = fill;
            format.displayFailRate = 0.0f;
        }
        adData->consent.region = region;
        // Installed before the ad services and scenes exist, so that events from the very start
        // are recorded.
        engine::Services::InstallAnalytics(&analytics);
        ads = std::make_unique<game::AdServices>(
            session.serviceQueue(), engine::Services::Network(), session.store(), *adData);
        ads->consent().SetPresenter(form);
        game::StartupSceneSettings settings;
        // Both sets of settings must be complete before LoadScene below, because the scenes are
        // built from them.
        ads->Wire(settings);
        ads->Wire(services);
        services.jobs = &session.jobs();
        services.save = &session.store();
        // The game scene is nested in the startup scene and comes after it, so the pointers in
        // made are not usable straight after Begin.
        session.runtime().scenes().LoadScene(
            game::StartupScene(game::GameScene(data, services, &made), settings, &startup));
    }
    void Start(float fill) {
        // The wait is at most 60 * 60 steps of 1/60 s, one simulated minute. The instance is
        // tested for null because polling begins before the startup has made it.
        Begin(fill);
        // Past the loading screen, with the facade running and the formats answered.
        ASSERT_TRUE(testsupport::StepUntil(session, 60 * 60, STEP, [] {
            return game::InitGame::LoadComplete && game::AdsAdapter::Instance != nullptr &&
                   game::AdsAdapter::Instance->initialized() &&
                   game::AdsAdapter::reward_status != game::ads_status::loading;
        }));
    }
    ~AdsSessionTest() override {
        // The session quits while the physics world still exists, and the world goes before the
        // runtime it was built on. The collision layers are global, so they return to their
        // defaults last.
        session.Quit();
        physics.reset();
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    }
    void Seconds(double s) { testsupport::StepSeconds(session, s, STEP); }
    // Compares with the translated term, so the check holds in whichever language is active. The
    // notice must also be active, since a hidden one can still hold its text.
    [[nodiscard]] bool NoticeShows(const char* term) const {
        const game::InitGame& init = *startup.initGame;
        for (std::size_t i = 0; i < init.notifies.size(); ++i) {
            if (init.notifies[i]->activeSelf() &&
                init.txtNotifies[i]->text == engine::Locale::Translate(term)) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] int Count(std::string_view name) const {
        return static_cast<int>(std::count_if(analytics.events.begin(), analytics.events.end(),
                                              [&](const auto& e) { return e.name == name; }));
    }

    // Declared first and so destroyed last: the services are given its address and must not
    // outlive it.
    servicestest::RecordingAnalytics analytics;
    engine::Services::Scope scope;
    game::GameSceneData data;
    game::GameSession session{{}};
    std::unique_ptr<engine::PhysicsWorld> physics =
        std::make_unique<engine::PhysicsWorld>(session.runtime());
    std::unique_ptr<game::AdServices> ads;
    game::GameSceneServices services;
    game::GameSceneObjects made;
    game::StartupObjects startup;
};

} // namespace

// Keeps the callback instead of answering, so the test decides how long the game waits. A second
// showing replaces the stored callback.
struct Form final : engine::adnet::IConsentFormPresenter {
    int shown = 0;
    bool privacyOptions = false;
    std::function<void(engine::adnet::ConsentChoice)> choose;
    void PresentConsentForm(bool privacy,
                            std::function<void(engine::adnet::ConsentChoice)> onChoice) override {
        ++shown;
        privacyOptions = privacy;
        choose = std::move(onChoice);
    }
};

TEST_F(AdsSessionTest, WhereConsentAppliesNothingStartsBeforeThePlayerAnswers) {
    Form form;
    // Begin and not Start: Start waits for the ads to be initialised, which cannot happen until
    // the form is answered.
    Begin(1.0f, "DE", &form);
    Seconds(3.0);
    ASSERT_EQ(form.shown, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game waits under the form";
    EXPECT_FALSE(ads->network().IsInitialized()) << "no ad network before consent";
    EXPECT_FALSE(game::AdsAdapter::Instance->initialized());

    form.choose(engine::adnet::ConsentChoice::ACCEPT_ALL);
    ASSERT_TRUE(testsupport::StepUntil(session, 30 * 60, STEP, [] {
        return game::AdsAdapter::Instance->initialized() && game::InitGame::LoadComplete;
    }));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(ads->consent().StoredChoice(), "accept_all");

    // The settings popup offers the choice again: its consent button opens the form.
    auto* settings = dynamic_cast<game::PopupSetting*>(made.uiManager->popupSetting);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->btnModify, nullptr);
    settings->Show();
    Seconds(1.0);
    EXPECT_TRUE(settings->btnModify->gameObject().activeSelf());
    settings->btnModify->onClick.Invoke();
    Seconds(1.0);
    // Exactly 2: once at the start and once from the button, this time flagged as a change of
    // privacy options.
    EXPECT_EQ(form.shown, 2);
    EXPECT_TRUE(form.privacyOptions);
}

// The network's fill rate, and what the player gets from "keep the ores".
struct KeepOresCase {
    // The cases use 1 and 0, where every request is filled or none is, so no outcome rests on
    // chance.
    float fill;
    bool granted; // the bag comes back and the popup closes; otherwise the failure notice
};

class AdsKeepOresTest : public AdsSessionTest,
                        public ::testing::WithParamInterface<KeepOresCase> {};

TEST_P(AdsKeepOresTest, ADeathsRewardedVideoDecidesWhetherTheBagComesBack) {
    const KeepOresCase c = GetParam();
    Start(c.fill);
    // The two ore counts, 6 and 2, must add up to the separately stored total of 8. They are
    // written after Start because the bag that restores from them is made by the scene.
    engine::Prefs::SetInt("Ore0", 6);
    engine::Prefs::SetInt("Ore3", 2);
    game::PrefData::SetUserAmountOre(8);
    made.bag->RestoreFromStore();
    // Far more than any health the player could have left, so one call is a certain death.
    made.health->ChangeValue(-100000.0f);
    Seconds(1.5);
    auto* death = dynamic_cast<game::PopupDeath*>(made.uiManager->popupDeath);
    ASSERT_NE(death, nullptr);
    ASSERT_TRUE(death->isShow);

    // Banners may be shown before the death and during the video, so impressions are compared as a
    // difference from a baseline, not with a fixed number.
    auto paid = [&] {
        return ads->network().Impressions(engine::adnet::AdFormat::REWARDED) +
               ads->network().Impressions(engine::adnet::AdFormat::BANNER);
    };
    const int paidBefore = paid();
    // Cleared together with taking the baseline, so that events and impressions cover the same
    // span.
    analytics.events.clear();
    death->AdsReward_Retry();
    // Checked before another frame is stepped: the notice must come from the call itself.
    if (!c.granted) {
        EXPECT_TRUE(NoticeShows("noti_rw_ads_fail")) << "told at once";
    }
    // A rewarded video plays out by itself (no presenter): at most its length in real time.
    Seconds(30.0);
    const game::AdStats& stats = game::AdStats::Current();
    if (c.granted) {
        EXPECT_EQ(stats.rewardsGranted, 1);
        EXPECT_EQ(stats.rewarded, 1);
        EXPECT_FALSE(death->isShow) << "the player is back on their feet";
        EXPECT_EQ(game::PrefData::UserAmountOre(), 8) << "with the bag";
        EXPECT_EQ(made.bag->CountOf(game::OreType::STONE), 6);
        EXPECT_EQ(Count("ad_impression"), paid() - paidBefore)
            << "one revenue event per paid impression";
        EXPECT_GE(Count("ad_impression"), 1);
    } else {
        EXPECT_EQ(stats.rewardsGranted, 0);
        EXPECT_EQ(stats.failed, 1);
        EXPECT_TRUE(death->isShow) << "the offer stays open";
        // The total is 8 in both outcomes, so it cannot tell them apart; the popup and the
        // statistics do.
        EXPECT_EQ(game::PrefData::UserAmountOre(), 8) << "nothing taken either";
        // With a fill of 0 the banners stay empty too, so not one event is due in the whole 30
        // seconds.
        EXPECT_EQ(Count("ad_impression"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Fill, AdsKeepOresTest,
                         ::testing::Values(KeepOresCase{1.0f, true}, KeepOresCase{0.0f, false}),
                         [](const ::testing::TestParamInfo<KeepOresCase>& p) {
                             // Ends the test names in Full or Empty instead of an index;
                             // GoogleTest accepts only letters, digits and underscores here.
                             return p.param.granted ? "Full" : "Empty";
                         });
