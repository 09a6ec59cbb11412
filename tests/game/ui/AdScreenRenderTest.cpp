// The ads and the consent form as the player sees them, drawn over the HUD the way the game
// draws them: the countdown and the close button of a full-screen ad on real time, a
// rewarded video that only counts when watched to its end, the banner slot, and the consent
// form's three answers. Saves the screenshots of docs/screenshots.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/AdScreen.h"
#include "game/ui/ConsentPopup.h"
#include "support/GameViewFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using engine::Image;
using engine::adnet::AdFormat;
using engine::adnet::AdViewing;
using engine::adnet::ConsentChoice;
using engine::adnet::MediationAdInfo;

// Presents ads and the consent form on the built screens, moves time on with Run, and compares
// what the player would see and what the callbacks report. Each ad test goes through Present,
// which clears the shared closed result and hands the screen a callback that fills it, so closed
// tells whether the current ad has ended and how. The state checks come first, and a shot then
// counts pixels of the expected colour around a control to show that it was really drawn.
constexpr int AD_SORT_ORDER = 120;

MediationAdInfo Ad(AdFormat format) {
    MediationAdInfo ad;
    ad.m_networkName = "AppLovin";
    ad.m_adUnitIdentifier = "1a2b3c4d5e6f7081";
    ad.m_format = format;
    ad.m_revenue = 0.004;
    return ad;
}

class AdScreenRenderTest : public testsupport::GameViewFixture {
protected:
    AdScreenRenderTest() : GameViewFixture("ads") {}
    // A skip in the base SetUp does not end this override, so it has to ask and return before it
    // builds on a scene that may not be there.
    void SetUp() override {
        GameViewFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        BuildHudWithManager();
        screen = &game::AdScreen::Build(*scene, AD_SORT_ORDER);
        Run(0.1);
    }
    // Each ad runs 15 seconds and may be closed after 5; the times in the tests follow from these
    // two numbers. Clearing closed first keeps an earlier ad's result from passing as this one's.
    void Present(AdFormat format) {
        closed.reset();
        screen->PresentFullScreen(Ad(format), 15.0f, 5.0f,
                                  [this](AdViewing viewing) { closed = viewing; });
    }
    // Asks for activity in the hierarchy, so a button whose parent is hidden counts as not shown.
    [[nodiscard]] bool CloseShown() const {
        return screen->m_close->gameObject().activeInHierarchy();
    }

    game::AdScreen* screen = nullptr;
    std::optional<AdViewing> closed;
};

} // namespace

// Once a frame has been shot every later frame is drawn too: each test looks at the logic
// first and shoots last.

TEST_F(AdScreenRenderTest, AnInterstitialCountsDownToItsCloseButton) {
    Present(AdFormat::INTERSTITIAL);
    // 5 - 1.2 leaves 3.8 seconds, which the countdown rounds up to 4.
    Run(1.2);
    EXPECT_FALSE(CloseShown()) << "not closable for its first five seconds";
    EXPECT_EQ(screen->m_countdown->text, "Close in 4 s");
    // Calls Close directly instead of tapping, so the screen itself has to refuse it and not
    // merely hide the button.
    screen->Close();
    EXPECT_FALSE(closed) << "a tap before it may be closed does nothing";
    // 5.2 seconds in total, past the 5 second wait.
    Run(4.0);
    EXPECT_TRUE(CloseShown());
    EXPECT_FALSE(screen->m_countdown->gameObject().activeInHierarchy());
    screen->Close();
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->m_watchedToEnd);
    EXPECT_FALSE(screen->m_fullScreen->activeInHierarchy());

    // The ad above was closed, so a fresh one is presented to have the countdown on screen for the
    // shot.
    Present(AdFormat::INTERSTITIAL);
    Run(1.2);
    const Image img = Shoot("ad-interstitial.png");
    EXPECT_GT(Whites(img, Centre(screen->m_countdown->gameObject()), 120, 16), 60)
        << "the countdown";
}

TEST_F(AdScreenRenderTest, ARewardedVideoCountsOnlyWhenWatchedToTheEnd) {
    Present(AdFormat::REWARDED);
    // 6.2 seconds is past the 5 second wait, and 15 - 6.2 leaves 8.8, shown as 9. Unlike the
    // interstitial's, this countdown runs to the end of the video and stays visible beside the
    // close button.
    Run(6.2);
    EXPECT_TRUE(CloseShown());
    EXPECT_EQ(screen->m_countdown->text, "Reward in 9 s") << "the reward stays counted down";
    screen->Close();
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->m_watchedToEnd) << "closed early: no reward";

    Present(AdFormat::REWARDED);
    // Half a second before the end nothing may have been reported; one more second makes 15.5, and
    // the callback comes without any call to Close.
    Run(14.5);
    EXPECT_FALSE(closed);
    Run(1.0);
    ASSERT_TRUE(closed) << "it ends by itself";
    EXPECT_TRUE(closed->m_watchedToEnd);

    Present(AdFormat::REWARDED);
    Run(6.2);
    const Image img = Shoot("ad-rewarded.png");
    EXPECT_GT(Whites(img, Centre(screen->m_close->gameObject()), 100, 20), 40)
        << "the close button's word";
}

TEST_F(AdScreenRenderTest, TheBannerSlotShowsAtTheBottomWhileShown) {
    // The last argument switches the slot: true shows it, false at the end of the test hides it
    // again.
    screen->PresentSlot(AdFormat::BANNER, Ad(AdFormat::BANNER), true);
    Run(0.1);
    ASSERT_TRUE(screen->m_banner->activeInHierarchy());
    EXPECT_FALSE(screen->m_mrec->activeInHierarchy()) << "the MRec has its own slot";
    const Image img = Shoot("ad-banner.png");
    EXPECT_GT(Whites(img, Centre(*screen->m_banner) + engine::Vec2(80.0f, 0.0f), 150, 14), 40)
        << "its words";
    screen->PresentSlot(AdFormat::BANNER, Ad(AdFormat::BANNER), false);
    EXPECT_FALSE(screen->m_banner->activeInHierarchy());
}

TEST_F(AdScreenRenderTest, TheConsentFormAnswersWithThePlayersChoice) {
    // One sort order above the ad screen, so the form lies over any ad.
    game::ConsentPopup& popup = game::ConsentPopup::Build(*scene, AD_SORT_ORDER + 1);
    // Pairs each button, as a pointer to member, with the answer it has to give, so one loop
    // covers all three and a swapped pair fails on its own row.
    const std::pair<engine::ui::Button * game::ConsentPopup::*, ConsentChoice> buttons[] = {
        {&game::ConsentPopup::m_accept, ConsentChoice::ACCEPT_ALL},
        {&game::ConsentPopup::m_reject, ConsentChoice::REJECT_ALL},
        {&game::ConsentPopup::m_options, ConsentChoice::CUSTOM},
    };
    // An answer closes the form, so it is presented again for each button, with a fresh optional
    // to catch the choice.
    for (const auto& [button, choice] : buttons) {
        std::optional<ConsentChoice> chosen;
        popup.PresentConsentForm(false, [&](ConsentChoice c) { chosen = c; });
        Run(0.1);
        EXPECT_TRUE(popup.m_form->activeInHierarchy());
        (popup.*button)->onClick.Invoke();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(*chosen, choice);
        EXPECT_FALSE(popup.showing());
        EXPECT_FALSE(popup.m_form->activeInHierarchy());
    }
    // Shown once more for the shot, since the last answer left the form hidden.
    popup.PresentConsentForm(false, [](ConsentChoice) {});
    Run(0.1);
    const Image img = Shoot("consent.png");
    EXPECT_GT(
        Greens(img, Centre(popup.m_accept->gameObject()) + engine::Vec2(-180.0f, 0.0f), 20, 10),
        100)
        << "the accept button";
}
