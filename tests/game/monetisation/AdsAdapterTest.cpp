/*
 * Drives the ads facade with no host or ad network attached and checks what its callers see in
 * that state. The fixture installs a recording analytics sink, builds a scene with one AdsAdapter
 * and counts the callbacks that run; game time moves only when a test steps the runtime. Rewarded
 * requests log two events and fail inside the call, interstitial requests are refused without a
 * callback or a log, and a second adapter gives way to the first. Since the double-tap guard runs
 * on game time, tests must step between rewarded requests they want accepted.
 */
#include "game/monetisation/AdsAdapter.h"

#include "ServicesTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "support/AnalyticsReady.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

using game::ads_status;
using game::AdsAdapter;
using where = AdsAdapter::where;
using servicestest::KeptParam;

namespace {

constexpr double STEP = 1.0 / 60.0;

class AdsAdapterTest : public ::testing::Test {
protected:
    // The recorder is installed before the component is created, so whatever the adapter logs from
    // its creation on is caught.
    AdsAdapterTest() {
        engine::Services::InstallAnalytics(&analytics);
        ads = &scene.CreateObject("ads").AddComponent<AdsAdapter>();
    }
    void Seconds(double seconds) { testsupport::StepSeconds(runtime, seconds, STEP); }

    // Members are destroyed in reverse order, so the runtime and the adapter in its scene go
    // before the recorder they log to. Keep the recorder and the scope above the runtime.
    servicestest::RecordingAnalytics analytics;
    testsupport::AnalyticsReady analyticsReady;
    engine::Services::Scope scope;
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scenes().LoadScene({"startup", {}});
    AdsAdapter* ads = nullptr;
    int granted = 0;
    int failed = 0;
    AdsAdapter::Callback grant = [this] { ++granted; };
    AdsAdapter::Callback fail = [this] { ++failed; };
};

} // namespace

TEST_F(AdsAdapterTest, ARewardedRequestLogsItselfAndFailsBeforeReturning) {
    const std::pair<where, const char*> placements[] = {
        {where::rw_double_rewards, "rw_double_rewards"},
        {where::rw_keep_ores, "rw_keep_ores"},
        {where::rw_power_up, "rw_power_up"},
        {where::rw_get_money, "rw_get_money"},
        {where::rw_popup_recharge, "rw_popup_recharge"},
    };
    int expectedFailures = 0;
    for (const auto& [placement, name] : placements) {
        // Events are checked by index below, so those of the previous placement must be gone.
        analytics.events.clear();
        ads->ShowRewardedVideo(1, grant, fail, placement);
        EXPECT_EQ(failed, ++expectedFailures) << name << ": the failure must run inside the call";
        // Stops the test here if an event is missing, since the lines below index both entries.
        ASSERT_EQ(analytics.events.size(), 2u) << name;
        const auto& attribution = analytics.events[0];
        EXPECT_EQ(attribution.sink, "appsflyer");
        EXPECT_EQ(attribution.name, "af_rewarded_call_show");
        EXPECT_EQ(attribution.params, (std::vector<KeptParam>{{"level", std::string("1")},
                                                              {"placement", std::string(name)}}));
        EXPECT_EQ(analytics.events[1].sink, "firebase");
        EXPECT_EQ(analytics.events[1].name, name);
        EXPECT_TRUE(analytics.events[1].params.empty());
        Seconds(1.5); // past the double-tap guard; nothing else arrives meanwhile
        EXPECT_EQ(failed, expectedFailures) << name;
    }
    EXPECT_EQ(granted, 0);
}

TEST_F(AdsAdapterTest, ARewardedRequestWithinASecondOfTheLastDoesNothing) {
    ads->ShowRewardedVideo(1, grant, fail, where::rw_get_money);
    ASSERT_EQ(failed, 1);
    Seconds(0.5);
    analytics.events.clear();
    ads->ShowRewardedVideo(1, grant, fail, where::rw_get_money);
    EXPECT_EQ(failed, 1) << "a double tap runs no callback";
    EXPECT_TRUE(analytics.events.empty()) << "and logs nothing";

    // The guard is on the game clock: paused, real seconds do not open it.
    engine::Time::SetTimeScale(0.0f);
    Seconds(2.0);
    ads->ShowRewardedVideo(1, grant, fail, where::rw_get_money);
    EXPECT_EQ(failed, 1);
    engine::Time::SetTimeScale(1.0f);
    // The accepted request was 0.5 + 0.6 = 1.1 game seconds ago, so this one passes. The refused
    // taps came at 0.5; had they restarted the guard, only 0.6 s would have gone by and this
    // request would be refused too.
    Seconds(0.6);
    ads->ShowRewardedVideo(1, grant, fail, where::rw_get_money);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(granted, 0);
}

TEST_F(AdsAdapterTest, AnInterstitialRequestIsRefusedSilently) {
    int shown = 0;
    int interFailed = 0;
    // Five placements, each with and without an ad break, make ten requests.
    for (const where placement : {where::inter_rate, where::inter_ads_break, where::inter_off_sell,
                                  where::inter_off_upgrade, where::inter_off_setting}) {
        for (const bool adBreak : {false, true}) {
            ads->ShowInterstitial(
                1, placement, adBreak, [&] { ++shown; }, [&] { ++interFailed; });
        }
    }
    Seconds(3.0); // an ad break would have run its showing 1.5 s later
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(interFailed, 0) << "a refusal is not a failure: the failure callback stays quiet";
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(AdsAdapter::inter_status, ads_status::loading);
}

TEST_F(AdsAdapterTest, TheFirstFacadeStaysTheOnlyOne) {
    EXPECT_EQ(AdsAdapter::Instance, ads);
    engine::GameObject& second = scene.CreateObject("ads (copy)");
    // Adding the component must not take over Instance, even for the moment before the copy is
    // removed in the next step.
    second.AddComponent<AdsAdapter>();
    EXPECT_EQ(AdsAdapter::Instance, ads);
    runtime.Step(STEP);
    EXPECT_EQ(scene.Find("ads (copy)"), nullptr) << "the copy destroys its own object";
    EXPECT_EQ(AdsAdapter::Instance, ads);

    // Destroying the holder has to clear the static pointer, or later callers would reach a dead
    // object. It is checked after a step, which gives the destruction time to be carried out.
    engine::Destroy(ads->gameObject());
    runtime.Step(STEP);
    EXPECT_EQ(AdsAdapter::Instance, nullptr);
}
