// The app-open ad of the simulated mobile ads SDK: loading, one showing with its events and
// paid value, and what a destroyed or used ad does.
#include "engine/adnet/SimulatedMobileAds.h"

#include "engine/core/Runtime.h"
#include "engine/services/ForcedNetworkStatus.h"
#include "engine/services/ServiceQueue.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::adnet::AdValue;
using engine::adnet::IAppOpenAd;
using engine::adnet::SimulatedMobileAds;
using engine::adnet::SimulatedMobileAdsSettings;

namespace {

constexpr double STEP = 1.0 / 60.0;

class SimulatedMobileAdsTest : public ::testing::Test {
protected:
    SimulatedMobileAdsTest() { runtime.AddSystem(queue); }
    ~SimulatedMobileAdsTest() override {
        // The ad goes first, then the SDK that made it, and the queue that carries their events
        // last.
        ad.reset();
        sdk.reset();
        runtime.RemoveSystem(queue);
    }
    // With initialize false the SDK is built but not started, which is how the first failure case
    // gets its error.
    void Make(float fill, bool initialize = true) {
        SimulatedMobileAdsSettings s;
        s.fillRate = fill;
        s.initializeSeconds = 0.2f;
        s.loadLatencyMinSeconds = 0.1f;
        s.loadLatencyMaxSeconds = 0.5f;
        s.lengthSeconds = 2.0f;
        sdk = std::make_unique<SimulatedMobileAds>(queue, network, s);
        if (initialize) {
            sdk->Initialize([] {});
            // 18 frames, past the 12 that the 0.2 s setting takes.
            Run(0.3);
        }
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / STEP + 0.5); ++i) {
            runtime.Step(STEP);
        }
    }
    // Loads; returns the error, or none with the ad held in `ad`.
    std::optional<std::string> Load() {
        bool answered = false;
        std::optional<std::string> error;
        sdk->LoadAppOpenAd("ca-app-pub-0000000000000000/1111111111",
                           [&](std::shared_ptr<IAppOpenAd> loaded, std::optional<std::string> e) {
                               answered = true;
                               // A failed load hands over null, which also drops the ad of an
                               // earlier load.
                               ad = std::move(loaded);
                               error = std::move(e);
                           });
        EXPECT_FALSE(answered) << "answered inside the request";
        Run(0.6);
        EXPECT_TRUE(answered);
        return error;
    }
    // Needs a loaded ad, so call it after a successful Load and before Show, or the first events
    // are missed.
    void Watch() {
        engine::adnet::AppOpenAdEvents e;
        e.onFullScreenContentOpened = [this] { events.push_back("opened"); };
        e.onImpressionRecorded = [this] { events.push_back("impression"); };
        e.onPaid = [this](const AdValue& v) {
            // The value is in millionths of the currency unit: 1500 stands for 0.0015 USD.
            events.push_back("paid " + std::to_string(v.m_valueMicros) + " " + v.m_currencyCode);
        };
        e.onFullScreenContentClosed = [this] { events.push_back("closed"); };
        e.onFullScreenContentFailed = [this](const std::string&) { events.push_back("failed"); };
        ad->SetEvents(e);
    }

    engine::ServiceQueue queue;
    engine::ForcedNetworkStatus network;
    engine::Runtime runtime;
    std::unique_ptr<SimulatedMobileAds> sdk;
    std::shared_ptr<IAppOpenAd> ad;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(SimulatedMobileAdsTest, AnAppOpenAdShowsOnceWithItsPaidValueAndCloses) {
    Make(1.0f);
    ASSERT_FALSE(Load().has_value());
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->ResponseInfo().m_adSourceName, "AdMob Network");
    Watch();
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    // The ad is spent as soon as Show is called, before its events arrive.
    EXPECT_FALSE(ad->CanShowAd());
    Run(STEP);
    // The three events arrive in one frame, in this order; the close waits for the 2 s length.
    EXPECT_EQ(events, (Events{"opened", "impression", "paid 1500 USD"}));
    Run(2.1);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_EQ(sdk->Impressions(), 1);

    events.clear();
    // The listener set by Watch is still attached, so the refusal arrives as a failure event on
    // the next frame.
    ad->Show(); // used up
    Run(STEP);
    EXPECT_EQ(events, Events{"failed"});
}

TEST_F(SimulatedMobileAdsTest, LoadsFailBeforeInitialisationWithoutFillAndOffline) {
    struct Case {
        const char* name;
        float fill;
        bool initialize;
        bool online;
    };
    for (const Case c : {Case{"not initialised", 1.0f, false, true},
                         Case{"no fill", 0.0f, true, true}, Case{"offline", 1.0f, true, false}}) {
        SCOPED_TRACE(c.name);
        // The network status is shared by the cases, so each sets it, the online ones included.
        network.SetOffline(!c.online);
        Make(c.fill, c.initialize);
        // The three causes are told apart by the setup alone; the test asks for an error and no
        // ad, not for a certain message.
        EXPECT_TRUE(Load().has_value());
        EXPECT_EQ(ad, nullptr);
    }
}

TEST_F(SimulatedMobileAdsTest, ADestroyedAdRaisesNothingMore) {
    Make(1.0f);
    ASSERT_FALSE(Load().has_value());
    Watch();
    ad->Show();
    // Destroyed before any frame has run, so the events that Show would have raised on the next
    // step are dropped too, not just the close.
    ad->Destroy();
    // Longer than the 2 s ad, so a late close would be seen.
    Run(3.0);
    EXPECT_TRUE(events.empty());
}

} // namespace
