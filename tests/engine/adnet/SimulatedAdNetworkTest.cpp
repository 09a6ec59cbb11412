// The simulated mediation network on a fixed 60 Hz step: the load, show and event flow of
// each format, its failures, the presenter's part, and draws that repeat with the seed.
#include "engine/adnet/SimulatedAdNetwork.h"

#include "engine/core/Runtime.h"
#include "engine/services/ForcedNetworkStatus.h"
#include "engine/services/ServiceQueue.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::adnet::AdFormat;
using engine::adnet::AdPosition;
using engine::adnet::AdViewing;
using engine::adnet::MediationAdInfo;
using engine::adnet::MediationErrorCode;
using engine::adnet::MediationErrorInfo;
using engine::adnet::MediationListener;
using engine::adnet::SimulatedAdNetwork;
using engine::adnet::SimulatedAdNetworkSettings;

namespace {

// Run turns seconds into whole steps of this length, so the waits in the tests are exact frame
// counts: 0.6 s is 36 frames.
constexpr double STEP = 1.0 / 60.0;

// Keeps what a presenter is asked to show, and closes full-screen ads when told to.
struct Presenter : engine::adnet::IAdPresenter {
    std::vector<std::string> shown;
    // Filled by PresentFullScreen and left for the test to call. Until it is called, the network
    // gets no word that the ad has closed.
    std::function<void(AdViewing)> close;
    void PresentFullScreen(const MediationAdInfo& ad, float lengthSeconds, float closableAfter,
                           std::function<void(AdViewing)> onClosed) override {
        // The two times are cut to whole seconds, so 3.0 and 1.0 for unit "rw" are written as
        // "full rw 3/1".
        shown.push_back("full " + ad.m_adUnitIdentifier + " " + std::to_string(int(lengthSeconds)) +
                        "/" + std::to_string(int(closableAfter)));
        close = std::move(onClosed);
    }
    void PresentSlot(AdFormat, const MediationAdInfo& ad, bool on) override {
        shown.push_back((on ? "slot on " : "slot off ") + ad.m_adUnitIdentifier);
    }
};

// The same timing for each format, chosen to fit the waits below: 0.5 s to initialise against
// Run(0.6), at most 1.0 s of latency against Run(1.1), 3.0 s of ad against Run(3.1). Change a
// value here and the waits must follow.
SimulatedAdNetworkSettings Settings(float fill) {
    SimulatedAdNetworkSettings s;
    s.seed = 7;
    s.initializeSeconds = 0.5f;
    for (auto& f : s.formats) {
        // With 1 the tests count on loads being filled and with 0 on their failing; the seed test
        // uses 0.5 to get a mix.
        f.fillRate = fill;
        f.loadLatencyMinSeconds = 0.2f;
        f.loadLatencyMaxSeconds = 1.0f;
        f.lengthSeconds = 3.0f;
        f.closableAfterSeconds = 1.0f;
        f.refreshSeconds = 10.0f;
    }
    s.networks = {{"AppLovin", 2.0f, 0.004}, {"Unity Ads", 1.0f, 0.002}, {"Quiet", 1.0f, -1.0}};
    return s;
}

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    SimulatedAdNetworkTest() { runtime.AddSystem(queue); }
    ~SimulatedAdNetworkTest() override {
        // The network is built on the queue, so it goes first, while the queue is still registered
        // with the runtime.
        network.reset();
        runtime.RemoveSystem(queue);
    }

    // Replaces any earlier network and attaches the journal to it. No presenter is set here, so a
    // test that needs one calls SetPresenter afterwards.
    void Make(float fill) {
        network = std::make_unique<SimulatedAdNetwork>(queue, reachability, Settings(fill));
        for (AdFormat f :
             {AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::BANNER, AdFormat::MREC}) {
            network->SetListener(f, Journal(f));
        }
    }
    // Every event of the format, written down as "<format> <event> [<detail>]".
    MediationListener Journal(AdFormat f) {
        // The label is copied into each lambda, because the network keeps the listeners long after
        // this call has returned.
        const std::string n = std::string(engine::adnet::AdFormatLabel(f));
        MediationListener l;
        l.onLoaded = [this, n](const MediationAdInfo& a) {
            journal.push_back(n + " loaded");
            // Only a load updates this, so a later show, payment or close leaves the details of
            // the last filled ad in place.
            last = a;
        };
        l.onLoadFailed = [this, n](const std::string&, const MediationErrorInfo& e) {
            journal.push_back(n + " load failed " + std::to_string(e.m_code));
        };
        l.onDisplayed = [this, n](const MediationAdInfo&) { journal.push_back(n + " displayed"); };
        l.onDisplayFailed = [this, n](const MediationErrorInfo& e, const MediationAdInfo&) {
            journal.push_back(n + " display failed " + std::to_string(e.m_code));
        };
        l.onClicked = [this, n](const MediationAdInfo&) { journal.push_back(n + " clicked"); };
        l.onHidden = [this, n](const MediationAdInfo&) { journal.push_back(n + " hidden"); };
        l.onRevenuePaid = [this, n](const MediationAdInfo&) { journal.push_back(n + " paid"); };
        l.onRewardReceived = [this, n](const MediationAdInfo&) {
            journal.push_back(n + " reward");
        };
        return l;
    }
    // The added 0.5 rounds to the nearest frame. 1.1 s is 66 steps, even if the division gives
    // slightly less than 66, which the cast alone would cut to 65. Run(STEP) is exactly one step.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / STEP + 0.5); ++i) {
            runtime.Step(STEP);
        }
    }
    void Initialize() {
        bool done = false;
        network->Initialize([&] { done = true; });
        EXPECT_FALSE(done) << "initialised inside the call";
        // 36 frames pass the 30 of the 0.5 s setting, so the callback runs while the local flag it
        // refers to still exists.
        Run(0.6);
        ASSERT_TRUE(done);
        ASSERT_TRUE(network->IsInitialized());
    }

    // The queue and the reachability are declared before the network that uses them, so they also
    // outlive it by member order.
    engine::ServiceQueue queue;
    engine::ForcedNetworkStatus reachability;
    engine::Runtime runtime;
    std::unique_ptr<SimulatedAdNetwork> network;
    // Shared by the four formats and in order of arrival. Tests clear it between phases so that
    // they can compare it whole.
    std::vector<std::string> journal;
    MediationAdInfo last;
};

using Events = std::vector<std::string>;

TEST_F(SimulatedAdNetworkTest, LoadsFailUntilInitialisedThenAFilledAdIsShownOnceWithItsEvents) {
    Make(1.0f);
    network->Load(AdFormat::INTERSTITIAL, "inter-1");
    EXPECT_TRUE(journal.empty()) << "answered inside the request";
    // One frame is enough, so this refusal does not wait for the load latency.
    Run(STEP);
    EXPECT_EQ(journal,
              Events{"INTER load failed " + std::to_string(MediationErrorCode::NOT_INITIALIZED)});

    Initialize();
    journal.clear();
    network->Load(AdFormat::INTERSTITIAL, "inter-1");
    Run(1.1); // the latency is drawn within 0.2 .. 1.0 s
    EXPECT_EQ(journal, Events{"INTER loaded"});
    EXPECT_TRUE(network->IsReady(AdFormat::INTERSTITIAL, "inter-1"));
    EXPECT_FALSE(network->IsReady(AdFormat::INTERSTITIAL, "inter-2"));
    EXPECT_EQ(last.m_adUnitIdentifier, "inter-1");
    EXPECT_FALSE(last.m_networkName.empty());

    // The ad is used up inside the call, while its events wait for the next frame.
    network->Show(AdFormat::INTERSTITIAL, "inter-1");
    EXPECT_FALSE(network->IsReady(AdFormat::INTERSTITIAL, "inter-1")) << "an ad shows once";
    Run(STEP);
    EXPECT_EQ(journal, (Events{"INTER loaded", "INTER displayed", "INTER paid"}));
    // 186 frames against the 180 of a 3 s ad.
    Run(3.1); // no presenter: the ad plays out by itself
    EXPECT_EQ(journal.back(), "INTER hidden");
    EXPECT_EQ(network->Impressions(AdFormat::INTERSTITIAL), 1);

    journal.clear();
    // The unit is still known but its ad is spent, so the show is refused through the display
    // failure event, also one frame later.
    network->Show(AdFormat::INTERSTITIAL, "inter-1");
    Run(STEP);
    EXPECT_EQ(journal,
              Events{"INTER display failed " + std::to_string(MediationErrorCode::NOT_READY)});
}

TEST_F(SimulatedAdNetworkTest, NoFillAndNoNetworkFailTheLoadWithTheirCodes) {
    struct Case {
        float fill;
        bool online;
        int code;
    };
    for (const Case c : {Case{0.0f, true, MediationErrorCode::NO_FILL},
                         Case{1.0f, false, MediationErrorCode::NO_NETWORK}}) {
        SCOPED_TRACE(c.code);
        journal.clear();
        Make(c.fill);
        // The network reads this object when it loads, so setting it after Make still counts. The
        // value outlasts the case, hence each case sets its own.
        reachability.SetReachability(c.online ? engine::NetworkReachability::VIA_LOCAL_AREA_NETWORK
                                              : engine::NetworkReachability::NOT_REACHABLE);
        // Initialising is expected to succeed offline too; it is the load that fails.
        Initialize();
        network->Load(AdFormat::REWARDED, "rw");
        network->Load(AdFormat::REWARDED, "rw"); // a second request while one is in flight is one
        Run(1.1);
        // Comparing the whole journal shows that the two requests gave one answer, not two.
        EXPECT_EQ(journal, Events{"REWARDED load failed " + std::to_string(c.code)});
        EXPECT_FALSE(network->IsReady(AdFormat::REWARDED, "rw"));
    }
}

TEST_F(SimulatedAdNetworkTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    struct Case {
        AdViewing viewing;
        Events after;
    };
    // The first flag is watching to the end, the second a click. The click is reported before the
    // reward, and the reward before the hiding.
    const Case cases[] = {
        {{true, false}, {"REWARDED reward", "REWARDED hidden"}},
        {{false, false}, {"REWARDED hidden"}},
        {{true, true}, {"REWARDED clicked", "REWARDED reward", "REWARDED hidden"}},
    };
    Make(1.0f);
    Presenter presenter;
    network->SetPresenter(&presenter);
    Initialize();
    for (const Case& c : cases) {
        journal.clear();
        network->Load(AdFormat::REWARDED, "rw");
        Run(1.1);
        network->Show(AdFormat::REWARDED, "rw");
        Run(STEP);
        ASSERT_TRUE(presenter.close);
        EXPECT_EQ(presenter.shown.back(), "full rw 3/1");
        // Ten seconds is well past the 3 s length, yet nothing is hidden: with a presenter set,
        // its callback ends the ad, not the clock. The payment has already come with the display.
        Run(10.0); // the presenter holds the ad as long as the player looks at it
        EXPECT_EQ(journal, (Events{"REWARDED loaded", "REWARDED displayed", "REWARDED paid"}));
        journal.clear();
        // Empties the stored callback before calling it, so that the ASSERT_TRUE of the next round
        // can pass only if a new ad was presented.
        std::exchange(presenter.close, nullptr)(c.viewing);
        EXPECT_TRUE(journal.empty()) << "answered inside the presenter's call";
        Run(STEP);
        EXPECT_EQ(journal, c.after);
    }
}

TEST_F(SimulatedAdNetworkTest, TheBannerLoadsWhenCreatedAndPaysForEachRefreshWhileShown) {
    Make(1.0f);
    Presenter presenter;
    network->SetPresenter(&presenter);
    Initialize();
    network->CreateSlot(AdFormat::BANNER, "banner", AdPosition::BOTTOM_CENTER);
    // No Load is called for the slot; creating it starts the request, answered within the usual
    // 1.0 s.
    Run(1.1);
    EXPECT_EQ(journal, Events{"BANNER loaded"});
    EXPECT_TRUE(presenter.shown.empty()) << "created is not shown";

    network->ShowSlot(AdFormat::BANNER, "banner");
    // No frame has run since ShowSlot, so the presenter is called and the impression counted
    // inside the call, unlike the queued events.
    EXPECT_EQ(presenter.shown, Events{"slot on banner"});
    EXPECT_EQ(network->Impressions(AdFormat::BANNER), 1);
    // The first answer falls 0.2 to 1.0 s after creation and the second 10.2 to 11.0 s later, thus
    // between 10.4 and 12.0 s. The clock now stands at 12.1 s, and a third answer cannot come
    // before 20.6 s.
    Run(11.0); // one refresh: 10 s after the last answer, then its own latency
    EXPECT_EQ(network->Impressions(AdFormat::BANNER), 2);

    network->HideSlot(AdFormat::BANNER, "banner");
    EXPECT_EQ(presenter.shown.back(), "slot off banner");
    Run(22.0); // refreshes go on, unseen and unpaid
    EXPECT_EQ(network->Impressions(AdFormat::BANNER), 2);
    // The clock is at 34.1 s. With the longest latencies the fourth answer comes at about 1.0 + 3
    // x 11.0 = 34.0 s, so four loads must have arrived by now.
    EXPECT_GE(std::count(journal.begin(), journal.end(), "BANNER loaded"), 4);
}

TEST_F(SimulatedAdNetworkTest, TheSameSeedDrawsTheSameRunAndAnotherSeedAnother) {
    // Which network fills each of 30 loads at half fill, and how many frames each took.
    const auto draws = [this](std::uint64_t seed) {
        SimulatedAdNetworkSettings s = Settings(0.5f);
        s.seed = seed;
        journal.clear();
        // Built directly instead of through Make, since the seed differs and the listener below
        // writes to the run, not the journal.
        network = std::make_unique<SimulatedAdNetwork>(queue, reachability, s);
        std::vector<std::string> run;
        MediationListener l;
        l.onLoaded = [&run](const MediationAdInfo& a) {
            run.push_back(a.m_networkName + " " + std::to_string(a.m_revenue));
        };
        l.onLoadFailed = [&run](const std::string&, const MediationErrorInfo&) {
            run.push_back("none");
        };
        network->SetListener(AdFormat::INTERSTITIAL, l);
        Initialize();
        for (int i = 0; i < 30; ++i) {
            network->Load(AdFormat::INTERSTITIAL, "inter");
            int frames = 0;
            const std::size_t before = run.size();
            // Stops at the first answer of either kind. The limit of 120 frames is 2 s, twice the
            // longest latency, so a missing answer cannot hang the test.
            while (run.size() == before && frames < 120) {
                runtime.Step(STEP);
                ++frames;
            }
            // The frame count joins the entry, as in "none after 25", so two runs match only if
            // their timing matches as well as their fills.
            run.back() += " after " + std::to_string(frames);
            if (network->IsReady(AdFormat::INTERSTITIAL, "inter")) {
                // Uses the ad up, so that the next round asks for a new one.
                network->Show(AdFormat::INTERSTITIAL, "inter");
            }
        }
        return run;
    };
    const std::vector<std::string> first = draws(11);
    EXPECT_EQ(draws(11), first);
    EXPECT_NE(draws(12), first);
    // rfind with position 0 is a prefix test. These two checks make sure the compared runs hold
    // both failures and fills, so that equal runs mean something.
    EXPECT_NE(std::find_if(first.begin(), first.end(),
                           [](const std::string& d) { return d.rfind("none", 0) == 0; }),
              first.end());
    EXPECT_NE(std::find_if(first.begin(), first.end(),
                           [](const std::string& d) { return d.rfind("AppLovin", 0) == 0; }),
              first.end());
}

TEST_F(SimulatedAdNetworkTest, APresenterClosingAfterTheNetworkIsGoneIsIgnored) {
    Make(1.0f);
    Presenter presenter;
    network->SetPresenter(&presenter);
    Initialize();
    network->Load(AdFormat::INTERSTITIAL, "inter");
    Run(1.1);
    network->Show(AdFormat::INTERSTITIAL, "inter");
    Run(STEP);
    ASSERT_TRUE(presenter.close);
    // The ad is still open here, and the presenter's copy of the callback outlives the network
    // that made it.
    network.reset();
    presenter.close({true, false});
    Run(STEP);
    // The viewing counted as watched to the end, yet no "hidden" follows: the payment from the
    // display stays the last entry.
    EXPECT_EQ(journal.back(), "INTER paid");
}

} // namespace
