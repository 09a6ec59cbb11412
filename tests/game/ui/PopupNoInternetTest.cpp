// The no-connection popup as the game builds it: opened by the UI manager's watch within a
// frame of the network going away after loading, its reconnect check (five tests a second
// apart on the game clock, closing at the first that finds a network, giving up at 5 s)
// and its network-settings button.
#include "game/ui/PopupNoInternet.h"

#include "ShellFixture.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/ServicePopupsBuilder.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>
#include <optional>

namespace gameuitest {
namespace {

class PopupNoInternetTest : public ShellFixture {
protected:
    PopupNoInternetTest() {
        manager = &scene->CreateObject("UIManager").AddComponent<game::UIManager>();
        manager->loadComplete = &loaded;
        popup = &game::BuildNoInternetPopup(root(), manager);
        Frame();
    }
    ~PopupNoInternetTest() override { engine::Time::SetTimeScale(1.0f); }

    // Offline after loading: the watch opens the popup; then the player taps reconnect.
    void OfflineThenReconnect() {
        network.SetOffline(true);
        Frame();
        ASSERT_TRUE(popup->isShow);
        Run(0.5); // the show animation
        Tap(CentreOf(popup->btnReconnect->gameObject()));
        ASSERT_TRUE(popup->checking());
    }
    [[nodiscard]] bool Waiting() const {
        return popup->btnWait->activeSelf() && !popup->btnReconnect->gameObject().activeSelf();
    }

    bool loaded = true;
    game::UIManager* manager = nullptr;
    game::PopupNoInternet* popup = nullptr;
};

TEST_F(PopupNoInternetTest, OpensWithinAFrameOfGoingOfflineAndOffersTheReconnectButton) {
    EXPECT_EQ(manager->popupNoInternet, popup);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    network.SetOffline(true);
    Frame();
    EXPECT_TRUE(popup->isShow);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(popup->btnReconnect->gameObject().activeSelf());
    EXPECT_FALSE(popup->btnWait->activeSelf());
    EXPECT_EQ(popup->btnClose, nullptr) << "only the connection closes it";
}

// When the network comes back (seconds after the tap; none: never) and what the popup
// shows at given moments of the check.
TEST_F(PopupNoInternetTest, TheReconnectCheckTestsOnceASecondAndGivesUpAtFiveSeconds) {
    struct Moment {
        double at;    // seconds after the tap
        bool shown;   // the popup is still up (isShow)
        bool waiting; // the waiting indicator instead of the button
    };
    struct Case {
        const char* what;
        std::optional<double> backAt;
        std::vector<Moment> moments;
    };
    const Case cases[] = {
        {"back before the tap", 0.0, {{0.05, false, true}}},
        {"back 2.5 s in: closes at the 3 s test", 2.5, {{2.9, true, true}, {3.05, false, true}}},
        {"never back: gives up at 5 s",
         std::nullopt,
         {{4.9, true, true}, {5.05, true, false}, {8.0, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        network.SetOffline(true);
        Frame();
        ASSERT_TRUE(popup->isShow);
        Run(0.5);
        if (c.backAt && *c.backAt == 0.0) {
            network.SetOffline(false);
        }
        Tap(CentreOf(popup->btnReconnect->gameObject()));
        double now = 2.0 * STEP; // the tap's two frames
        for (const Moment& m : c.moments) {
            while (now < m.at) {
                if (c.backAt && now >= *c.backAt) {
                    network.SetOffline(false);
                }
                Frame();
                now += STEP;
            }
            SCOPED_TRACE(testing::Message() << "at " << m.at << " s");
            EXPECT_EQ(popup->isShow, m.shown);
            if (m.shown) {
                EXPECT_EQ(Waiting(), m.waiting);
                EXPECT_EQ(popup->checking(), m.waiting);
            }
        }
        // Make way for the next case: online, the popup closed and gone.
        network.SetOffline(false);
        if (popup->isShow) {
            popup->Hide();
        }
        Run(0.5);
        ASSERT_FALSE(popup->gameObject().activeSelf());
    }
}

TEST_F(PopupNoInternetTest, WhileThePlayIsPausedTheCheckStandsStill) {
    OfflineThenReconnect();
    engine::Time::SetTimeScale(0.0f);
    Run(10.0);
    EXPECT_TRUE(popup->checking());
    EXPECT_TRUE(Waiting());
    network.SetOffline(false);
    Run(1.0);
    EXPECT_TRUE(popup->isShow) << "the next test waits for the game clock";
    engine::Time::SetTimeScale(1.0f);
    Run(1.1);
    EXPECT_FALSE(popup->isShow);
}

TEST_F(PopupNoInternetTest, GivingUpLetsThePlayerTryAgainAndTheNetworkButtonOpensTheSettings) {
    int opened = 0;
    popup->openSettings = [&opened] {
        ++opened;
        return engine::OpenResult{true, "settings"};
    };
    OfflineThenReconnect();
    Run(5.1);
    ASSERT_FALSE(popup->checking());
    Tap(CentreOf(popup->btnWifi->gameObject()));
    EXPECT_EQ(opened, 1);
    Tap(CentreOf(popup->btnReconnect->gameObject()));
    EXPECT_TRUE(Waiting()) << "a second check starts";
    network.SetOffline(false);
    Run(1.1);
    EXPECT_FALSE(popup->isShow);
    Run(0.5);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    Frame();
    EXPECT_FALSE(popup->isShow) << "online: the watch leaves it closed";
}

} // namespace
} // namespace gameuitest
