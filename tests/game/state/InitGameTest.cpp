/*
 * Runs the start-up object through its loading sequence in an engine runtime stepped at 60 frames
 * per second. One-second ticks decide when the remote configuration is used, when advertisements
 * start and when loading ends, and the tests measure those moments in game time. The configuration
 * comes from a document in a temporary folder, and its values are then read back through the
 * stored preferences. Progress flags are static, so they must be reset before each new start.
 * Notices and the ad break are timed separately, with the game's clock stopped.
 */
#include "game/state/InitGame.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/ForcedNetworkStatus.h"
#include "engine/services/JsonRemoteConfig.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/model/PrefData.h"
#include "game/state/FireBaseRemote.h"
#include "game/state/IAppOpenSource.h"
#include "game/state/IConsentStatus.h"
#include "support/FrameSteps.h"
#include "support/TempDir.h"
#include "support/TweenDriver.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The fixed frame length for all stepping, so 0.9 seconds is 54 frames. The 0.05 tolerance used
// for loading times is three such frames.
constexpr double STEP = 1.0 / 60.0;

using testsupport::TweenDriver;

// One object answers both readiness questions. The flags are read at each call, so a test can
// change them between starts.
struct Ready final : game::IAppOpenSource, game::IConsentStatus {
    bool ad = false;
    bool consent = false;
    [[nodiscard]] bool IsAdAvailable() const override { return ad; }
    [[nodiscard]] bool IsInitialized() const override { return consent; }
};

// The start-up scene with its start-up object and readiness check, a remote configuration
// served from a document in a temporary folder, and a game scene of one object.
class InitGameTest : public ::testing::Test {
protected:
    InitGameTest() {
        // These flags are static and outlive a fixture. Left set by an earlier test, they would
        // make the configuration look fetched before this one begins.
        game::InitGame::ResetRunFlags();
        game::FireBaseRemote::initialized = false;
        // Written before any start-up object exists, so the fetch finds it. A test may replace it
        // before calling Start.
        WriteDocument(
            R"({"open_ad_on_off": false, "open_ad_id": "unit-7", "open_ad_capping_time": 33,
                          "banner_ad_on_off": false, "inter_ad_on_off": false, "inter_ad_capping_time": 44,
                          "show_rate_off_country": true, "mrec_ad_on_off": false, "inter_break_time": 90})");
        engine::Services::InstallRemoteConfig(&remote);
        engine::Services::InstallNetwork(&network);
        runtime.AddSystem(queue);
        runtime.AddSystem(tweenDriver);
    }
    ~InitGameTest() override {
        // Both systems leave in the reverse order of their adding, while they and the runtime
        // still exist.
        runtime.RemoveSystem(tweenDriver);
        runtime.RemoveSystem(queue);
    }
    // Static because it is called while the fixture's members are still being built, to set up the
    // remote configuration.
    static engine::JsonRemoteConfigSettings Settings(const fs::path& folder) {
        engine::JsonRemoteConfigSettings settings;
        settings.m_documentPath = folder / "remote.json";
        return settings;
    }
    // Replaces any earlier document. The temporary stream is closed at the end of the statement,
    // so a later fetch reads complete text.
    void WriteDocument(const std::string& json) { std::ofstream(dir / "remote.json") << json; }

    // Builds the start-up scene; `withRemote` adds the readiness check.
    game::InitGame& Start(bool withRemote = true) {
        engine::Scene& startup = runtime.scenes().LoadScene({"Startup", {}});
        if (withRemote) {
            startup.CreateObject("FireBaseRemote").AddComponent<game::FireBaseRemote>();
        }
        engine::GameObject& go = startup.CreateObject("InitGame");
        // Inactive until all fields are set, because activation below starts the sequence.
        go.SetActive(false);
        auto& init = go.AddComponent<game::InitGame>();
        // A child of the start-up object, so the loading screen goes along with it when the game
        // scene replaces this one.
        loading = &startup.CreateObject("Loading", &go.transform());
        auto& barObject = startup.CreateObject("Bar", &loading->transform());
        bar = &barObject.AddComponent<engine::ui::Image>();
        init.loadingCanvas = loading;
        init.process = bar;
        init.appOpen = &ready;
        init.consent = &ready;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& slot = startup.CreateObject("Notice", &go.transform());
            // Text and slot object are paired by index in two lists, so both must be filled in the
            // same order. A hidden slot counts as free.
            init.txtNotifies.push_back(&slot.AddComponent<engine::ui::Text>());
            slot.SetActive(false);
            init.notifies.push_back(&slot);
        }
        // The single named object lets a test recognise that this scene has really been built.
        init.gameScene = {"Game", {[](engine::Scene& s) { s.CreateObject("GameThing"); }}};
        go.SetActive(true);
        return init;
    }
    void Frames(int n) { testsupport::StepFrames(runtime, n, STEP); }
    void Seconds(double s) { testsupport::StepSeconds(runtime, s, STEP); }
    // Steps until LoadComplete (at most `limit` seconds); returns the game time it took.
    double SecondsUntilLoaded(double limit = 20.0) {
        const double start = engine::Time::timeAsDouble();
        // If loading never finishes, stepping stops at the limit and about 20 seconds is returned,
        // which fails any check against 5 or 13.
        testsupport::StepUntil(runtime, static_cast<long>(limit / STEP), STEP,
                               [] { return game::InitGame::LoadComplete; });
        return engine::Time::timeAsDouble() - start;
    }

    testsupport::TempDir dir{"initgame"};
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefs{*store};
    engine::Services::Scope services;
    engine::ForcedNetworkStatus network;
    engine::ServiceQueue queue;
    // Uses the queue, the network status and the folder, so it must be declared after all three:
    // members are built in declaration order.
    engine::JsonRemoteConfig remote{queue, network, Settings(dir.Path())};
    engine::TweenRunner tweens;
    engine::Tweens::Scope tweenScope{tweens};
    TweenDriver tweenDriver{tweens};
    Ready ready;
    engine::Runtime runtime;
    engine::GameObject* loading = nullptr;
    engine::ui::Image* bar = nullptr;
};

} // namespace

// Follows one start from the first frame to the end: configuration within the first second,
// advertisements at tick 1, the game scene under the loading screen by 1.6 seconds, and completion
// at 13.
TEST_F(InitGameTest, FirstStartAppliesTheConfigurationAtTheFirstTickAndLoadsAfterTheFullWait) {
    game::InitGame& init = Start();
    Frames(1);
    EXPECT_TRUE(loading->activeSelf());
    // The object's first frame must not start advertisements, since the configuration's switches
    // are not known yet.
    EXPECT_FALSE(game::InitGame::InitAds);
    Seconds(0.9);
    EXPECT_TRUE(game::InitGame::config_loaded); // fetched and applied within the first second
    EXPECT_FALSE(game::InitGame::InitAds);
    Seconds(0.2);
    EXPECT_EQ(init.ticks(), 1);
    EXPECT_TRUE(game::InitGame::InitAds);
    // The game scene starts under the loading screen, the start-up object survives it.
    Seconds(0.5);
    EXPECT_EQ(runtime.scenes().activeScene().name(), "Game");
    EXPECT_NE(runtime.scenes().activeScene().Find("GameThing"), nullptr);
    EXPECT_EQ(game::InitGame::Instance, &init);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_GT(bar->fillAmount, 0.0f);
    EXPECT_LT(bar->fillAmount, 0.97f);

    const double rest = SecondsUntilLoaded();
    // The steps above add up to 0.9 + 0.2 + 0.5 = 1.6 seconds plus one frame of about 0.017, which
    // the tolerance absorbs.
    EXPECT_NEAR(1.6 + rest, 13.0, 0.05);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(game::PrefData::CountOpenApp(), 1);

    // The configuration's values went into the store.
    EXPECT_FALSE(game::PrefData::open_ad_on_off());
    EXPECT_EQ(game::PrefData::open_ad_id(), "unit-7");
    EXPECT_EQ(game::PrefData::open_ad_capping_time(), 33);
    EXPECT_FALSE(game::PrefData::banner_ad_on_off());
    EXPECT_FALSE(game::PrefData::inter_ad_on_off());
    EXPECT_EQ(game::PrefData::inter_ad_capping_time(), 44);
    EXPECT_TRUE(game::PrefData::show_rate_off_country());
    EXPECT_FALSE(game::PrefData::mrec_ad_on_off());
    EXPECT_EQ(game::PrefData::inter_break_time(), 90);
}

// The count includes the current start, so two earlier ones make this the third and open the short
// path. Each other case breaks one condition and must take the full 13 seconds. The short path is
// two one-second ticks plus 3 seconds.
TEST_F(InitGameTest, AppOpenAdvertisementCutsTheWaitOnlyFromTheThirdStartWithEverythingReady) {
    struct Case {
        const char* name;
        int earlierStarts;
        bool ad;
        bool consent;
        double loadedAfter; // seconds
    };
    const Case cases[] = {
        {"third start, all ready", 2, true, true, 2.0 + 3.0},
        {"second start", 1, true, true, 13.0},
        {"no consent yet", 5, true, false, 13.0},
        {"no advertisement loaded", 5, false, true, 13.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // LoadComplete is among the static flags. If it stayed true from the last pass, the wait
        // below would end at once.
        game::InitGame::ResetRunFlags();
        store->SetInt("count_open_app", c.earlierStarts);
        ready.ad = c.ad;
        ready.consent = c.consent;
        game::InitGame& init = Start();
        const double took = SecondsUntilLoaded();
        // Tick 1 sees the configuration; tick 2 shows the advertisement and leaves a frame later.
        EXPECT_NEAR(took, c.loadedAfter, 0.05);
        EXPECT_EQ(game::PrefData::CountOpenApp(), c.earlierStarts + 1);
        EXPECT_TRUE(game::InitGame::InitAds);
        // The start-up object survives scene changes. If it stayed, the next pass's object would
        // find an Instance in place and remove itself.
        engine::Destroy(init.gameObject());
        Frames(1);
    }
}

TEST_F(InitGameTest, NoNetworkMeansNoFetchAndTheStoredSwitchesStay) {
    network.SetOffline(true);
    // Chosen to differ from the 44 in the document, so that reading 12 at the end proves nothing
    // was fetched over it.
    game::PrefData::set_inter_ad_capping_time(12);
    Start();
    EXPECT_NEAR(SecondsUntilLoaded(), 13.0, 0.05);
    EXPECT_FALSE(game::FireBaseRemote::initialized);
    EXPECT_FALSE(game::InitGame::config_loaded);
    // Being offline delays nothing and blocks nothing: advertisements are still started, using the
    // stored switches.
    EXPECT_TRUE(game::InitGame::InitAds);
    EXPECT_EQ(game::PrefData::inter_ad_capping_time(), 12);
}

TEST_F(InitGameTest, AFailedFetchOrAFailedDependencyCheckAppliesNothing) {
    struct Case {
        const char* name;
        bool failFetch;
        engine::DependencyStatus dependencies;
    };
    for (const Case c :
         {Case{"fetch fails", true, engine::DependencyStatus::AVAILABLE},
          Case{"service missing", false, engine::DependencyStatus::UNAVAILABLE_MISSING}}) {
        SCOPED_TRACE(c.name);
        game::InitGame::ResetRunFlags();
        game::FireBaseRemote::initialized = false;
        // Both settings are written in each pass, so the failing fetch of the first case does not
        // leak into the second, which must fail through its dependency check alone.
        remote.settings().m_failFetches = c.failFetch;
        remote.settings().m_dependencyStatus = c.dependencies;
        game::InitGame& init = Start();
        // Well past the first second, in which a working fetch would have been applied.
        Seconds(3.0);
        EXPECT_FALSE(game::InitGame::config_loaded);
        // The document says false, so true here means that its value was not taken.
        EXPECT_TRUE(game::PrefData::inter_ad_on_off()); // the store's default
        engine::Destroy(init.gameObject());
        Frames(1);
    }
}

// The mrec switch acts as a gate for the last two values: without it, neither it nor
// inter_break_time is applied, even though the document gives a break time of 5. Values ahead of
// the gate, such as the capping time of 70, are still stored.
TEST_F(InitGameTest, AConfigurationWithoutTheMrecSwitchLeavesTheLastTwoValuesAlone) {
    WriteDocument(R"({"inter_ad_capping_time": 70, "inter_break_time": 5})");
    game::PrefData::set_mrec_ad_on_off(false);
    game::PrefData::set_inter_break_time(61);
    Start();
    Seconds(1.0);
    ASSERT_TRUE(game::InitGame::config_loaded);
    EXPECT_EQ(game::PrefData::inter_ad_capping_time(), 70);
    EXPECT_FALSE(game::PrefData::mrec_ad_on_off());
    EXPECT_EQ(game::PrefData::inter_break_time(), 61);
}

// Three slots are used round robin. A notice that meets a slot still showing is dropped, and the
// index does not move on, so the same slot is tried next time.
TEST_F(InitGameTest, NoticesUseTheSlotsInTurnOnRealTimeAndDropWhenTheSlotIsBusy) {
    game::InitGame& init = Start();
    Frames(1);
    engine::Time::SetTimeScale(0.0f); // notices keep their real-time schedule
    init.Notify("noti_rw_ads_fail");
    init.Notify("Inventory Full");
    EXPECT_TRUE(init.notifies[0]->activeSelf());
    EXPECT_TRUE(init.notifies[1]->activeSelf());
    EXPECT_FALSE(init.notifies[2]->activeSelf());
    EXPECT_EQ(init.txtNotifies[0]->text, "noti_rw_ads_fail"); // no translations installed
    EXPECT_EQ(init.txtNotifies[1]->text, "Inventory Full");
    // Takes slot 2, after which the index wraps round to 0.
    init.Notify("third");
    init.Notify("fourth"); // slot 0 still shows the first: lost
    EXPECT_EQ(init.notifyIndex(), 0);
    EXPECT_EQ(init.txtNotifies[0]->text, "noti_rw_ads_fail");
    // The two checks bracket the display time: a notice is still up at 1.45 seconds and gone at
    // 1.55, although game time stands still.
    Seconds(1.45);
    EXPECT_TRUE(init.notifies[0]->activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(init.notifies[0]->activeSelf());
    EXPECT_FALSE(init.notifies[2]->activeSelf());
    init.Notify("fifth");
    // The dropped notice left the index at 0, so this one lands in the slot that has just been
    // freed.
    EXPECT_EQ(init.txtNotifies[0]->text, "fifth");
    // The time scale is global, so it is put back to keep later tests from running with a stopped
    // clock.
    engine::Time::SetTimeScale(1.0f);
}

// The action runs between 1.4 and 1.6 seconds after the call, and the screen stays up past it, to
// be hidden by 2.1 seconds.
TEST_F(InitGameTest, AdBreakRunsItsActionAndHidesOnRealTime) {
    game::InitGame& init = Start();
    engine::GameObject& screen = runtime.scenes().activeScene().CreateObject("AdBreak");
    screen.SetActive(false);
    init.adBreak = &screen;
    Frames(1);
    engine::Time::SetTimeScale(0.0f);
    int ran = 0;
    init.ShowAdBreak([&ran] { ++ran; });
    EXPECT_TRUE(screen.activeSelf());
    Seconds(1.4);
    EXPECT_EQ(ran, 0);
    Seconds(0.2);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(screen.activeSelf());
    Seconds(0.5);
    EXPECT_FALSE(screen.activeSelf());
    // Hiding the screen must not run the action a second time.
    EXPECT_EQ(ran, 1);
    engine::Time::SetTimeScale(1.0f);
}

// The first start-up object stays the shared Instance, and a later one destroys its own object.
// This keeps two loading sequences from running side by side.
TEST_F(InitGameTest, ASecondStartUpObjectRemovesItself) {
    game::InitGame& first = Start();
    Frames(1);
    engine::GameObject& other = runtime.scenes().activeScene().CreateObject("InitGame2");
    engine::Ref<engine::GameObject> ref(&other);
    other.AddComponent<game::InitGame>();
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(game::InitGame::Instance, &first);
}
