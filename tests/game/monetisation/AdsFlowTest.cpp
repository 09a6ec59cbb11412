// The facade with its network adapter and app-open manager on the simulated networks, on a
// fixed 60 Hz step: what a player would notice of the timing rules (consent first, capping,
// the ad break, retries, the interstitial backup, the resume ad, the pause while an ad is up)
// and the revenue reports.
#include "ServicesTestSupport.h"
#include "engine/adnet/SimulatedAdNetwork.h"
#include "engine/adnet/SimulatedMobileAds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/ForcedNetworkStatus.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/Services.h"
#include "game/monetisation/AdPause.h"
#include "game/monetisation/AdStats.h"
#include "game/monetisation/AdmobManager.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/monetisation/EventAds.h"
#include "game/monetisation/QorMediation_MAX_Adapter.h"
#include "game/monetisation/TrackingEvent.h"
#include "support/AnalyticsReady.h"
#include "support/FrameSteps.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::adnet::AdFormat;
using game::ads_status;
using game::AdsAdapter;
using where = AdsAdapter::where;

namespace {

constexpr double STEP = 1.0 / 60.0;

// Answers the adapter's questions about the rest of the game from plain fields, which a test may
// change between steps. By default loading is complete but consent and start-up still hold ads
// back, so a test has to open that gate itself, usually through Start().
struct Host final : game::IAdsHost {
    bool consent = false;
    bool initAds = false;
    bool loadComplete = true;
    bool tutorialDone = false;
    bool rating = false;
    game::AdsSwitches switches;
    int adBreaks = 0;
    bool ConsentInitialized() const override { return consent; }
    bool InitAds() const override { return initAds; }
    bool LoadComplete() const override { return loadComplete; }
    bool TutorialDone() const override { return tutorialDone; }
    bool RatingPopupShowing() const override { return rating; }
    bool AnalyticsReady() const override { return true; }
    game::AdsSwitches ReadSwitches() const override { return switches; }
    void ShowAdBreak(std::function<void()> action) override {
        ++adBreaks;
        action(); // the screen's delay is the start-up object's; here the ad comes at once
    }
};

// Ads load without latency, display without fault and last 3 s, so only the two fill rates decide
// what is available.
engine::adnet::SimulatedAdNetworkSettings Network(float interFill, float rewardFill) {
    engine::adnet::SimulatedAdNetworkSettings s;
    s.seed = 11;
    s.initializeSeconds = 0.1f;
    for (auto& f : s.formats) {
        f.fillRate = 1.0f;
        f.loadLatencyMinSeconds = 0.0f;
        f.loadLatencyMaxSeconds = 0.0f;
        f.displayFailRate = 0.0f;
        f.lengthSeconds = 3.0f;
        f.closableAfterSeconds = 1.0f;
    }
    // Must come after the loop, which sets the fill rate of all formats to 1.
    s.formats[static_cast<int>(AdFormat::INTERSTITIAL)].fillRate = interFill;
    s.formats[static_cast<int>(AdFormat::REWARDED)].fillRate = rewardFill;
    // One network paying 0.004 per impression; EachPaidImpressionIsReportedOnce expects the same
    // name and figure in the reports.
    s.networks = {{"AppLovin", 1.0f, 0.004}};
    return s;
}

// The app-open ad has its own source with its own fill rate and a 2 s showing, so tests can starve
// it without touching the other formats.
engine::adnet::SimulatedMobileAdsSettings AppOpen(float fill) {
    engine::adnet::SimulatedMobileAdsSettings s;
    s.seed = 5;
    s.initializeSeconds = 0.1f;
    s.fillRate = fill;
    s.loadLatencyMinSeconds = 0.1f;
    s.loadLatencyMaxSeconds = 0.1f;
    s.lengthSeconds = 2.0f;
    return s;
}

// Wires the real adapter to simulated networks and a fake host. Derived fixtures pass other fill
// rates, which must be known at construction because the networks are built from them; tests that
// change a rate later go through network.settings().
class AdsFlowTest : public ::testing::Test {
protected:
    explicit AdsFlowTest(float interFill = 1.0f, float rewardFill = 1.0f, float aoaFill = 1.0f)
        : network(queue, reach, Network(interFill, rewardFill)),
          mobileAds(queue, reach, AppOpen(aoaFill)) {
        // Statuses, statistics and the pause state are static and outlive a test, so they are
        // cleared before the adapter exists; otherwise a test could start with the result of the
        // one before.
        AdsAdapter::ResetStatuses();
        game::AdStats::Reset();
        game::AdPause::Reset();
        engine::Services::InstallAnalytics(&analytics);
        // The simulated services deliver their answers through this queue, so it has to be stepped
        // along with the scene.
        runtime.AddSystem(queue);
        ads = &scene.CreateObject("ads").AddComponent<AdsAdapter>();
        // The adapter keeps plain pointers to members of this fixture. They are set before the
        // first step, so its first update already finds them.
        ads->m_host = &host;
        ads->m_network = &network;
        ads->m_mobileAds = &mobileAds;
    }
    // Removes the adapter while everything it points to is alive. Left to member destruction, the
    // host would go first, being declared after the runtime, and the adapter would be left with a
    // dangling pointer for a while. The step carries out the destruction.
    ~AdsFlowTest() override {
        engine::Destroy(ads->gameObject());
        runtime.Step(STEP);
        runtime.RemoveSystem(queue);
    }
    void Seconds(double seconds) { testsupport::StepSeconds(runtime, seconds, STEP); }
    // Consent and the start-up allow ads; the formats have had time to load.
    void Start() {
        host.consent = true;
        host.initAds = true;
        // Half a second covers the 0.1 s initialisation of the networks and the 0.1 s load of the
        // app-open ad.
        Seconds(0.5);
        // A failed ASSERT in a helper returns from the helper only; the calling test is marked as
        // failed but goes on.
        ASSERT_TRUE(ads->initialized());
    }
    // Counts over all sinks since the events were last cleared, so a test interested in one
    // request clears them first.
    [[nodiscard]] int Count(std::string_view name) const {
        return static_cast<int>(std::count_if(analytics.events.begin(), analytics.events.end(),
                                              [&](const auto& e) { return e.name == name; }));
    }
    // The cast is unchecked and the adapter is created at initialisation, so call this only after
    // Start() has succeeded.
    game::QorMediation_MAX_Adapter& Max() {
        return static_cast<game::QorMediation_MAX_Adapter&>(*ads->adapter);
    }

    servicestest::RecordingAnalytics analytics;
    testsupport::AnalyticsReady analyticsReady;
    // Declared ahead of the runtime, as are the audio, the queue and the networks, so all of them
    // are still there when the runtime is destroyed.
    engine::Services::Scope scope;
    engine::AudioSystem audio{engine::AudioSettings{.silent = true}};
    engine::ForcedNetworkStatus reach;
    engine::ServiceQueue queue;
    engine::adnet::SimulatedAdNetwork network;
    engine::adnet::SimulatedMobileAds mobileAds;
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scenes().LoadScene({"startup", {}});
    Host host;
    AdsAdapter* ads = nullptr;
    int granted = 0;
    int failed = 0;
    AdsAdapter::Callback grant = [this] { ++granted; };
    AdsAdapter::Callback fail = [this] { ++failed; };
};

} // namespace

TEST_F(AdsFlowTest, NothingIsRequestedBeforeConsentAndTheStartUpAllowIt) {
    // Covers the three combinations in which at least one permission is missing; the fourth, with
    // both given, follows after the loop.
    for (const auto& [consent, initAds] : {std::pair{false, false}, {true, false}, {false, true}}) {
        host.consent = consent;
        host.initAds = initAds;
        Seconds(2.0);
        EXPECT_FALSE(ads->initialized()) << consent << initAds;
        EXPECT_FALSE(network.IsInitialized()) << "the network must not even be started";
        EXPECT_EQ(AdsAdapter::inter_status, ads_status::loading);
    }
    // Without the adapter a rewarded request still fails at once, as with ads off.
    ads->ShowRewardedVideo(1, grant, fail, where::rw_keep_ores);
    EXPECT_EQ(failed, 1);

    host.consent = true;
    host.initAds = true;
    Seconds(0.5);
    EXPECT_TRUE(ads->initialized());
    EXPECT_TRUE(network.hasUserConsent());
    EXPECT_FALSE(network.doNotSell());
    EXPECT_EQ(AdsAdapter::inter_status, ads_status::loaded);
    EXPECT_EQ(AdsAdapter::reward_status, ads_status::loaded);
    EXPECT_EQ(AdsAdapter::aoa_status, ads_status::loaded);
    EXPECT_EQ(ads->adapter->gameObject().name, "adapter");
}

TEST_F(AdsFlowTest, AnInterstitialShowsOnceThenWaitsOutItsCappingTime) {
    // Set before Start() because the switches are read once, at initialisation.
    host.switches.inter_capping_time = 50;
    Start();
    int shown = 0;
    auto onShow = [&] { ++shown; };
    ads->ShowInterstitial(1, where::inter_off_sell, false, onShow, nullptr);
    // The status changes inside the call, while the caller's completion needs a step for the
    // network to report the display.
    EXPECT_EQ(AdsAdapter::inter_status, ads_status::showing);
    runtime.Step(STEP);
    EXPECT_EQ(shown, 1) << "the caller's completion runs on display";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game is paused under the ad";
    EXPECT_TRUE(engine::AudioListener::pause()) << "and its sound";
    Seconds(3.5); // the ad plays out (real time) and closes; the next one loads
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "and resumes when it has gone";
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(AdsAdapter::inter_status, ads_status::loaded);

    struct Case {
        double wait; // game seconds after the previous step
        int shownAfter;
    };
    // The capping clock started when the first was shown; the ad's own time (paused game)
    // does not count.
    for (const Case c : {Case{30.0, 1}, Case{19.0, 1}, Case{1.5, 2}}) {
        // About half a game second is left over from the 3.5 s above after the 3 s ad. The tries
        // therefore come at roughly 30.5, 49.5 and 51 s against a cap of 50, and only the last is
        // served. The refused tries must not restart the clock, or the third would be refused as
        // well.
        Seconds(c.wait);
        analytics.events.clear();
        ads->ShowInterstitial(1, where::inter_off_upgrade, false, onShow, nullptr);
        runtime.Step(STEP);
        EXPECT_EQ(shown, c.shownAfter) << "after " << c.wait;
        // The call is logged whether or not capping lets it through; the second event marks the
        // requests that got past it.
        EXPECT_EQ(Count("af_inters_call_show"), 1);
        EXPECT_EQ(Count("af_inters_passed_capping_time"), c.shownAfter == 2 ? 1 : 0);
    }
    EXPECT_EQ(game::AdStats::Current().interstitial, 2);
}

TEST_F(AdsFlowTest, ARewardedRequestRestartsTheInterstitialCapping) {
    Start();
    ads->ShowRewardedVideo(1, grant, fail, where::rw_get_money);
    Seconds(4.0); // watched to the end
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(failed, 0);
    // Roughly 31 game seconds have passed since the video with this wait. No interstitial has been
    // shown yet, and a first one is otherwise served at once, so a refusal here can only come from
    // the rewarded video.
    Seconds(30.0);
    int shown = 0;
    ads->ShowInterstitial(
        1, where::inter_off_sell, false, [&] { ++shown; }, nullptr);
    runtime.Step(STEP);
    EXPECT_EQ(shown, 0) << "30 s after a rewarded video is within the 50 s capping";
    EXPECT_EQ(game::AdStats::Current().rewardsGranted, 1);
}

TEST_F(AdsFlowTest, TheRatingPopupHoldsInterstitialsBackWhileItIsOpen) {
    Start();
    int shown = 0;
    host.rating = true;
    ads->ShowInterstitial(
        1, where::inter_off_sell, false, [&] { ++shown; }, nullptr);
    runtime.Step(STEP);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Count("af_inters_call_show"), 0) << "refused before anything is logged";
    // The same request is repeated with no time in between, which shows that the refusal neither
    // started the capping clock nor left anything blocked.
    host.rating = false;
    ads->ShowInterstitial(
        1, where::inter_off_sell, false, [&] { ++shown; }, nullptr);
    runtime.Step(STEP);
    EXPECT_EQ(shown, 1);
}

// The host's switch is off when the adapter initialises and on when the request comes; the request
// is judged by the value read first.
TEST_F(AdsFlowTest, TheSwitchesAreReadOnceAtInitialisation) {
    host.switches.inter_on_off = false;
    Start();
    host.switches.inter_on_off = true; // fetched later: applies at the next launch
    int shown = 0;
    ads->ShowInterstitial(
        1, where::inter_off_sell, false, [&] { ++shown; }, nullptr);
    Seconds(0.2);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(analytics.events.empty() || Count("af_inters_call_show") == 0);
}

// No interstitial fills: the loads fail and retry, so an ad break cannot be served.
class AdsFlowNoInterTest : public AdsFlowTest {
protected:
    AdsFlowNoInterTest() : AdsFlowTest(0.0f, 1.0f, 1.0f) {}
};

TEST_F(AdsFlowNoInterTest, TheAdBreakComesAfterSixtySecondsThenEveryTwoUntilServed) {
    host.tutorialDone = true;
    host.switches.inter_break_time = 60;
    Start();
    // The timer has already been running during Start(), so the wait below is shortened by that
    // much to bring it to 59.5.
    const float startTimer = ads->adBreakTimer();
    Seconds(59.5 - startTimer);
    EXPECT_EQ(host.adBreaks, 0);
    EXPECT_GT(ads->adBreakTimer(), 59.0f);
    // Brings the timer to 60.1. The try at 60 finds no ad and sets it back to 58, and the
    // remaining 0.1 s gives the 58.1 checked here.
    Seconds(0.6);
    EXPECT_NEAR(ads->adBreakTimer(), 58.1f, 0.05f) << "a refused break is tried 2 s later";
    // From 58.1 to 59.9, just short of the next try. The 0.3 s after it crosses 60 once more and
    // the timer falls back to about 58.2.
    Seconds(1.8);
    EXPECT_GT(ads->adBreakTimer(), 59.8f);
    Seconds(0.3);
    EXPECT_LT(ads->adBreakTimer(), 58.5f) << "and again";
    EXPECT_EQ(host.adBreaks, 0) << "the break screen is only shown for an ad that is there";

    // Once one loads, the next try shows it and the timer starts again from 0.
    network.settings().formats[static_cast<int>(AdFormat::INTERSTITIAL)].fillRate = 1.0f;
    // The limit is 120 s in steps. By now the load retry may be waiting up to 64 s, and a break is
    // tried every 2 s after that, so the ad should appear after some 66 s at the latest.
    ASSERT_TRUE(testsupport::StepUntil(
        runtime, 120 * 60, STEP, [] { return AdsAdapter::inter_status == ads_status::showing; }));
    EXPECT_EQ(host.adBreaks, 1);
    EXPECT_LT(ads->adBreakTimer(), 0.1f);
    EXPECT_EQ(Count("af_inters_call_show"), 1) << "logged for the break only once it is served";
}

TEST_F(AdsFlowTest, FailedLoadsRetryAfterTwoFourUpToSixtyFourSeconds) {
    Start();
    std::vector<double> failures;
    // The handler writes to a local vector, so it is unsubscribed at the end of the test; the
    // event is static and would otherwise keep calling into a dead frame.
    const auto token = game::EventAds::OnLoadFailInter.Subscribe(
        [&](const game::AdErrorInfo&) { failures.push_back(engine::Time::timeAsDouble()); });
    // The interstitial already loaded is not affected; the new rate applies to the loads that
    // follow.
    network.settings().formats[static_cast<int>(AdFormat::INTERSTITIAL)].fillRate = 0.0f;
    // Show the loaded one: its close asks for the next, which now fails.
    ads->ShowInterstitial(1, where::inter_off_sell, false, nullptr, nullptr);
    // The terms are the showing, the seven retry delays in order and a second to spare. The load
    // asked for at the close fails first and each retry adds one more failure, hence eight
    // failures and seven gaps between them.
    Seconds(4.0 + 2.0 + 4.0 + 8.0 + 16.0 + 32.0 + 64.0 + 64.0 + 1.0);
    ASSERT_GE(failures.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 0.05) << "retry " << i + 1;
    }
    // One success resets the delay: the next failure is retried after 2 s again.
    network.settings().formats[static_cast<int>(AdFormat::INTERSTITIAL)].fillRate = 1.0f;
    // Longer than the greatest delay of 64 s, so the pending retry is sure to fall inside this
    // wait and to succeed.
    Seconds(65.0);
    ASSERT_EQ(AdsAdapter::inter_status, ads_status::loaded);
    EXPECT_EQ(Max().interstitialRetryAttempt(), 0);
    network.settings().formats[static_cast<int>(AdFormat::INTERSTITIAL)].fillRate = 0.0f;
    ads->ShowInterstitial(1, where::inter_off_sell, false, nullptr, nullptr);
    // Clearing after the request is in time, since the next load is only asked for when the ad
    // closes.
    failures.clear();
    // The ad closes at about 3 s and the load fails; the retry fails at about 5 s. With a delay of
    // 4 s after that, the third failure would come at 9 s, so exactly two fall within 6.5 s.
    Seconds(4.0 + 2.5);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NEAR(failures[1] - failures[0], 2.0, 0.05);
    game::EventAds::OnLoadFailInter.Unsubscribe(token);
}

TEST_F(AdsFlowTest, AnInterstitialStandsInForAMissingRewardedVideo) {
    Start();
    // No rewarded video is ready; the interstitial capping has not passed either.
    network.settings().formats[static_cast<int>(AdFormat::REWARDED)].fillRate = 0.0f;
    // Starts the capping clock, so the backup shown later has a cap to ignore.
    ads->ShowInterstitial(1, where::inter_off_sell, false, nullptr, nullptr);
    Seconds(4.0);
    ads->ShowRewardedVideo(1, grant, fail, where::rw_keep_ores); // consumes the loaded video
    Seconds(4.0);
    ASSERT_EQ(granted, 1);
    ASSERT_EQ(AdsAdapter::reward_status, ads_status::load_failed);
    // With the second or so left over from the wait above, this takes the next request past the
    // one-second double-tap guard.
    Seconds(1.0);
    analytics.events.clear();
    ads->ShowRewardedVideo(1, grant, fail, where::rw_keep_ores);
    // Both statuses are read before any step: the missing video and the switch to the interstitial
    // are settled inside the call.
    EXPECT_EQ(AdsAdapter::reward_status, ads_status::not_ready);
    EXPECT_EQ(AdsAdapter::inter_status, ads_status::showing) << "the backup ignores capping";
    runtime.Step(STEP);
    EXPECT_EQ(granted, 1) << "the grant waits for the backup's close";
    Seconds(4.0);
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(Count("ads_inter_show_success"), 1);
    const auto shown =
        std::find_if(analytics.events.begin(), analytics.events.end(),
                     [](const auto& e) { return e.name == "ads_inter_show_success"; });
    // The backup is reported under the placement of the rewarded request that it stands in for.
    EXPECT_EQ(shown->params.front().value, (decltype(shown->params.front().value)("rw_keep_ores")));
}

TEST_F(AdsFlowTest, WithNothingReadyARewardedRequestFailsInsideTheCall) {
    Start();
    network.settings().formats[static_cast<int>(AdFormat::REWARDED)].fillRate = 0.0f;
    network.settings().formats[static_cast<int>(AdFormat::INTERSTITIAL)].fillRate = 0.0f;
    // Use up both loaded ads (the video, then the interstitial as its backup); their reloads
    // fail. Each waits out the one-second guard on the game clock, which stops under an ad.
    ads->ShowRewardedVideo(1, grant, fail, where::rw_power_up);
    Seconds(5.0);
    ads->ShowRewardedVideo(1, grant, fail, where::rw_power_up);
    Seconds(5.0);
    // One grant for the video and one for the interstitial that replaced it. Without both, the
    // next request would not find the shelves empty.
    ASSERT_EQ(granted, 2);
    const int grantedBefore = granted;
    ads->ShowRewardedVideo(1, grant, fail, where::rw_power_up);
    EXPECT_EQ(failed, 1) << "before ShowRewardedVideo returns";
    EXPECT_EQ(AdsAdapter::reward_status, ads_status::not_ready);
    EXPECT_EQ(AdsAdapter::inter_status, ads_status::not_ready);
    // Gives a late callback or a repeated one time to show itself before the counts are compared
    // again.
    Seconds(5.0);
    EXPECT_EQ(failed, 1) << "once";
    EXPECT_EQ(granted, grantedBefore);
}

TEST_F(AdsFlowTest, AShowingThatFailsToDisplayRunsTheFailureOnceAndUnpauses) {
    Start();
    // Changed after the formats have loaded, so the requests are accepted and the fault arises
    // only when the ad is to be displayed.
    for (auto& f : network.settings().formats) {
        f.displayFailRate = 1.0f;
    }
    struct Case {
        const char* name;
        std::function<void()> request;
        const char* failureEvent; // logged for it
    };
    const Case cases[] = {
        {"rewarded", [&] { ads->ShowRewardedVideo(1, grant, fail, where::rw_popup_recharge); },
         "ads_reward_show_fail"},
        {"interstitial",
         [&] { ads->ShowInterstitial(1, where::inter_off_setting, false, grant, fail); }, nullptr},
    };
    // Goes up by one per case: both requests share the same failure counter, which is not reset
    // between them.
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seconds(60.0); // past every capping and guard; the formats reloaded
        analytics.events.clear();
        c.request();
        EXPECT_EQ(failed, expected) << "the failure comes with the network's answer";
        Seconds(0.5);
        EXPECT_EQ(failed, ++expected);
        // The interstitial passes grant as its display callback, so a zero here shows that neither
        // a reward nor a completion ran for an ad that was not displayed.
        EXPECT_EQ(granted, 0);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game does not stay paused";
        if (c.failureEvent != nullptr) {
            EXPECT_EQ(Count(c.failureEvent), 1);
        }
        Seconds(5.0);
        EXPECT_EQ(failed, expected) << "once";
    }
    EXPECT_EQ(game::AdStats::Current().failed, 2);
}

TEST_F(AdsFlowTest, EachPaidImpressionIsReportedOnce) {
    Start();
    ads->ShowInterstitial(1, where::inter_off_sell, false, nullptr, nullptr);
    Seconds(4.0);
    // More room for the double-tap guard and for the video before the rewarded request.
    Seconds(1.0);
    ads->ShowRewardedVideo(1, grant, fail, where::rw_get_money);
    Seconds(4.0);
    // The banner is included so that an unexpected banner impression would show up in the total;
    // the two ads above are the only ones expected.
    const int paid = network.Impressions(AdFormat::INTERSTITIAL) +
                     network.Impressions(AdFormat::REWARDED) +
                     network.Impressions(AdFormat::BANNER);
    ASSERT_EQ(paid, 2);
    EXPECT_EQ(Count("ad_impression"), paid);
    EXPECT_EQ(Count(game::TrackingEvent::AD_REVENUE_EVENT), paid);
    // The game's own total is held against what the network booked. The small tolerance allows for
    // rounding when doubles are added.
    EXPECT_NEAR(game::AdStats::Current().revenue, network.Revenue(), 1e-9);
    for (const auto& e : analytics.events) {
        if (e.name == "ad_impression") {
            // Guards the fixed indexes below: entry 0 holds the network's name and entry 5 the
            // amount.
            ASSERT_EQ(e.params.size(), 7u);
            EXPECT_EQ(e.params[0].value, (decltype(e.params[0].value)("AppLovin")));
            EXPECT_EQ(e.params[5].value, (decltype(e.params[5].value)(0.004)));
        }
    }
}

TEST_F(AdsFlowTest, AReturnToTheGameShowsTheAppOpenAdOnlyWhenOneIsThere) {
    host.switches.aoa_capping_time = 10;
    Start();
    ASSERT_TRUE(ads->admob_manager->IsAdsOpenAvailable());
    // A pause followed by a resume is what leaving the game and coming back looks like to the
    // runtime. The resume only files a request, which the next step acts on.
    runtime.SendApplicationPause(true);
    runtime.SendApplicationPause(false);
    runtime.Step(STEP);
    EXPECT_EQ(AdsAdapter::aoa_status, ads_status::showing);
    // Enough for the 2 s showing and the 0.1 s reload, so an ad is ready again when the second
    // return is refused; only capping can be the reason.
    Seconds(3.0); // it closes by itself; the next one loads
    EXPECT_EQ(mobileAds.Impressions(), 1);
    EXPECT_EQ(AdsAdapter::aoa_status, ads_status::loaded);

    runtime.SendApplicationPause(true);
    runtime.SendApplicationPause(false);
    Seconds(1.0);
    EXPECT_EQ(mobileAds.Impressions(), 1) << "within the app-open capping time";
    // Takes the game past the 10 s cap, leaving the loading screen as the one obstacle for the
    // next return.
    Seconds(10.0);
    host.loadComplete = false;
    runtime.SendApplicationPause(false);
    Seconds(1.0);
    EXPECT_EQ(mobileAds.Impressions(), 1) << "not while the loading screen is up";
    // A request left standing would show an ad as soon as loading ended, at a moment the player
    // did not come back. After loadComplete is set, a new resume is therefore needed.
    EXPECT_FALSE(ads->resumeRequested()) << "the request is cleared all the same";
    host.loadComplete = true;
    runtime.SendApplicationPause(false);
    Seconds(3.0);
    EXPECT_EQ(mobileAds.Impressions(), 2);
    EXPECT_EQ(game::AdStats::Current().appOpen, 2);

    // Each paid app-open impression: the analytics event in single-precision dollars and
    // the attribution record under "Open Ads_admod".
    using Value = decltype(servicestest::KeptParam{}.value);
    // Counted because the checks sit inside a condition: with no matching event the loop would
    // pass without testing anything.
    int reports = 0;
    for (const auto& e : analytics.events) {
        if (e.name == "ad_impression" && e.params.front().value == Value("Admob")) {
            ++reports;
            ASSERT_EQ(e.params.size(), 6u);
            // Compared with the function's own result, as the amount is rounded to single
            // precision and a literal 0.0015 would not be equal.
            EXPECT_EQ(e.params[4].value, Value(game::AdmobManager::RevenueOf(1500)));
            EXPECT_EQ(e.params[5].value, Value("USD"));
        }
        if (e.name == game::TrackingEvent::AD_REVENUE_EVENT) {
            EXPECT_EQ(e.params.front().value, Value("Open Ads_admod"));
        }
    }
    EXPECT_EQ(reports, 2);
}

class AdsFlowNoAppOpenTest : public AdsFlowTest {
protected:
    AdsFlowNoAppOpenTest() : AdsFlowTest(1.0f, 1.0f, 0.0f) {}
};

// With a fill rate of 0 the first load fails and the status must still read load_failed 30 s
// later. Returning to the game then shows nothing and leaves that status as it was.
TEST_F(AdsFlowNoAppOpenTest, AFailedAppOpenLoadIsNeverShownNorRetried) {
    Start();
    Seconds(30.0);
    EXPECT_EQ(AdsAdapter::aoa_status, ads_status::load_failed);
    EXPECT_FALSE(ads->admob_manager->IsAdsOpenAvailable());
    runtime.SendApplicationPause(false);
    Seconds(1.0);
    EXPECT_EQ(mobileAds.Impressions(), 0);
    EXPECT_EQ(AdsAdapter::aoa_status, ads_status::load_failed);
}

TEST(AdmobManagerRevenue, MicroUnitsAreMultipliedInSinglePrecision) {
    const double revenue = game::AdmobManager::RevenueOf(1500);
    // Exact comparison is right here: the expected side does the same float multiplication, and
    // widening a float to double does not change its value.
    EXPECT_EQ(revenue, static_cast<double>(1500.0f * 1e-6f));
    EXPECT_NE(revenue, 0.0015) << "the single-precision product is not the decimal figure";
}
