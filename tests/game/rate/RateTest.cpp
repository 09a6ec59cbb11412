// The rating prompt: offered once per installation and never where the remote switch says
// so; the star popup's slide, stars and feedback panel; the review falling back to the store
// page; the interstitial asked for when it closes; the buttons' press scale.
#include "ShellFixture.h"
#include "engine/core/Time.h"
#include "engine/services/IStoreReview.h"
#include "engine/ui/Button.h"
#include "game/model/PrefData.h"
#include "game/monetisation/RatePrompt.h"
#include "game/rate/ButtonScale.h"
#include "game/rate/RateBuilder.h"
#include "game/rate/RateControl.h"
#include "game/rate/RatePackage.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace gameuitest {
namespace {

// Drives the rating prompt from its offer to its close and checks what the player and the
// surrounding game would notice. The fixture builds a RateControl on the shell scene, ShowRate
// makes the popup, and Offered puts recording hooks on it before the test steps frames and taps
// stars. A scripted review service holds its callbacks until told to answer, so each test picks
// the moment and the outcome of a reply. The stored preference and RatePrompt::popupShowing are
// static and outlive a control, so a test that offers repeatedly must reset what its next case
// depends on.
constexpr const char* PAGE = "https://play.google.com/store/apps/details?id=com.orevein.game";

// Answers a frame later as told.
class ScriptedReview final : public engine::IStoreReview {
public:
    // Only stores the callback, in a single slot; nothing is answered from inside the call, so the
    // popup has to cope with a reply in a later frame.
    void RequestReviewFlow(RequestCallback onDone) override {
        ++requests;
        pendingRequest = std::move(onDone);
    }
    void LaunchReviewFlow(const engine::ReviewTicket&, LaunchCallback onDone) override {
        ++launches;
        pendingLaunch = std::move(onDone);
    }
    // Answers whatever is waiting.
    void Answer() {
        if (pendingRequest) {
            // The slot is emptied before the callback runs, because the callback may ask again at
            // once. Clearing it afterwards would throw away that new request.
            auto call = std::move(pendingRequest);
            pendingRequest = nullptr;
            // A ticket is handed over even when the request failed, so the receiver has to go by
            // the flag and not by the ticket.
            call(requestOk, engine::ReviewTicket{7}, requestOk ? "" : "quota");
        }
        // Looked at after the request, so a launch started from within the request's callback is
        // answered by the same Answer call.
        if (pendingLaunch) {
            auto call = std::move(pendingLaunch);
            pendingLaunch = nullptr;
            call(launchOk, launchOk ? "" : "cancelled by the store");
        }
    }
    bool requestOk = true;
    bool launchOk = true;
    int requests = 0;
    int launches = 0;
    RequestCallback pendingRequest;
    LaunchCallback pendingLaunch;
};

class RateTest : public ShellFixture {
protected:
    // A test may end with its popup still open; clearing the static flag keeps that from leaking
    // into the next test.
    ~RateTest() override { game::RatePrompt::popupShowing = false; }

    // Each call builds a new control. Without an argument it gets no review service, which is a
    // supported case and not an error.
    game::RateControl& Control(engine::IStoreReview* review = nullptr) {
        game::RateControl& control =
            game::BuildRateControl(*scene, root(), {.storePage = PAGE, .review = review});
        control.hideMrec = [this] { ++mrecHides; };
        return control;
    }
    // The popup the control made, with the test's hooks.
    game::RatePackage& Offered(game::RateControl& control) {
        // Call this only after a ShowRate that opened the popup, since the hooks are set through
        // this pointer.
        game::RatePackage* popup = control.popup();
        EXPECT_NE(popup, nullptr);
        popup->requestInterstitial = [this](int level, game::AdsAdapter::where placement) {
            inters.push_back({level, placement});
        };
        // Reports success, as if a browser had opened, and keeps its own string because a
        // string_view may not outlive the call.
        popup->openUrl = [this](std::string_view url) {
            opened.emplace_back(url);
            return engine::OpenResult{true, "browser"};
        };
        return *popup;
    }
    [[nodiscard]] static int Lit(const game::RatePackage& popup) {
        int lit = 0;
        for (const engine::GameObject* star : popup.starsOn) {
            lit += star->activeSelf() ? 1 : 0;
        }
        return lit;
    }

    struct Inter {
        int level;
        game::AdsAdapter::where placement;
    };
    int mrecHides = 0;
    std::vector<Inter> inters;
    std::vector<std::string> opened;
};

TEST_F(RateTest, OfferedOncePerInstallationAndNeverWhereTheCountryRuleSaysSo) {
    struct Case {
        bool offCountry;
        bool offeredBefore;
        bool opens;
    };
    for (const Case& c :
         {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "off country " << c.offCountry << ", offered before " << c.offeredBefore);
        game::PrefData::set_show_rate_off_country(c.offCountry);
        game::PrefData::set_show_rate(c.offeredBefore);
        mrecHides = 0;
        game::RateControl& control = Control();
        Frame();
        // The canvas depends on the earlier offer alone: where the remote switch says no, it is
        // still built and ShowRate is what refuses.
        EXPECT_EQ(control.canvasTrans == nullptr, c.offeredBefore)
            << "an installation already asked needs no popup canvas";
        control.ShowRate();
        EXPECT_EQ(control.popup() != nullptr, c.opens);
        // Opening the popup is what marks the installation as asked, whatever the player then
        // does. A refusal by the switch leaves the mark unset: the second case expects false ||
        // false.
        EXPECT_EQ(game::PrefData::show_rate(), c.opens || c.offeredBefore);
        EXPECT_EQ(game::RatePrompt::popupShowing, c.opens);
        EXPECT_EQ(mrecHides, c.opens ? 1 : 0);
        if (c.opens) {
            game::RatePackage* first = control.popup();
            control.ShowRate(); // whatever the player did, never again
            EXPECT_EQ(control.popup(), first);
            EXPECT_EQ(mrecHides, 1);
        }
        // The popup canvas is a separate object from the control, so both have to go before the
        // next case builds its own; the canvas is null for an installation already asked.
        engine::Destroy(control.gameObject());
        if (control.canvasTrans != nullptr) {
            engine::Destroy(control.canvasTrans->gameObject());
        }
        game::RatePrompt::popupShowing = false;
        Frame();
    }
}

TEST_F(RateTest, FourStarsOpenTheFeedbackFiveStartTheReviewAndTheCloseAsksForTheInterstitial) {
    ScriptedReview review;
    game::RateControl& control = Control(&review);
    Frame();
    control.ShowRate();
    game::RatePackage& popup = Offered(control);
    Frame(); // its first frame asks for a review ticket
    EXPECT_EQ(review.requests, 1);
    review.Answer();
    Run(0.3);
    ASSERT_TRUE(popup.backdropLive());
    EXPECT_EQ(popup.txtNameGame->text, "Orevein");
    EXPECT_EQ(Lit(popup), 0);
    EXPECT_TRUE(popup.objSubmitGray->activeSelf());

    // Star indices start at zero, so a click on 3 lights stars 0 to 3, four in all. Anything less
    // than five swaps the title for the feedback panel and does not close the popup.
    popup.OnStarClick(3);
    EXPECT_EQ(Lit(popup), 4);
    EXPECT_TRUE(popup.showFB);
    EXPECT_TRUE(popup.feedbackObj->activeSelf());
    EXPECT_FALSE(popup.titleObject->activeSelf());
    EXPECT_TRUE(popup.objSubmitGreen->activeSelf());
    EXPECT_FALSE(popup.objSubmitGray->activeSelf());
    Run(0.3);
    EXPECT_NEAR(popup.starRow->anchoredPosition.y, popup.topPoint->anchoredPosition.y, 0.5f);
    EXPECT_TRUE(game::RatePrompt::popupShowing) << "the popup stays open";
    EXPECT_TRUE(inters.empty());

    // Index 4 is the fifth star. The earlier ticket was already answered, so one frame is enough
    // to see the launch.
    popup.OnStarClick(4);
    EXPECT_EQ(Lit(popup), 5);
    Frame();
    EXPECT_EQ(review.launches, 1) << "the ticket of the first frame is used";
    review.Answer();
    Run(0.3);
    EXPECT_FALSE(game::RatePrompt::popupShowing);
    EXPECT_FALSE(popup.canvas->activeSelf());
    ASSERT_EQ(inters.size(), 1u);
    EXPECT_EQ(inters[0].level, 0);
    EXPECT_EQ(inters[0].placement, game::AdsAdapter::where::inter_rate);
    EXPECT_TRUE(opened.empty()) << "the review went through";
}

TEST_F(RateTest, TheBackdropClosesThePopupOnlyOnceItHasSlidIn) {
    game::RateControl& control = Control();
    Frame();
    control.ShowRate();
    game::RatePackage& popup = Offered(control);
    Run(0.1);
    popup.btnBackdrop->onClick.Invoke();
    // Runs past the end of the slide, which also shows that the early tap is not remembered and
    // acted on later.
    Run(0.3);
    EXPECT_TRUE(game::RatePrompt::popupShowing) << "a tap during the slide-in does nothing";
    EXPECT_TRUE(inters.empty());
    popup.btnBackdrop->onClick.Invoke();
    Run(0.3);
    EXPECT_FALSE(game::RatePrompt::popupShowing);
    EXPECT_EQ(inters.size(), 1u);
}

// Every way the store's review can fail ends on the store page; a review that goes through
// does not.
TEST_F(RateTest, FiveStarsFallBackToTheStorePageWhenTheReviewCannotRun) {
    struct Case {
        const char* what;
        bool service;
        bool requestOk;
        bool launchOk;
        bool pageOpened;
    };
    const Case cases[] = {
        {"no review service here", false, true, true, true},
        {"no ticket, even when asked again", true, false, true, true},
        {"the launch fails", true, true, false, true},
        {"the review goes through", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's offer set this preference; left alone, ShowRate would refuse and
        // there would be no popup to test.
        game::PrefData::set_show_rate(false);
        opened.clear();
        ScriptedReview review;
        review.requestOk = c.requestOk;
        review.launchOk = c.launchOk;
        game::RateControl& control = Control(c.service ? &review : nullptr);
        Frame();
        control.ShowRate();
        game::RatePackage& popup = Offered(control);
        // Answering after each frame also serves a repeated request, so the popup is never left
        // waiting on the script.
        for (int i = 0; i < 20; ++i) {
            Frame();
            review.Answer();
        }
        popup.OnStarClick(4);
        for (int i = 0; i < 20; ++i) {
            Frame();
            review.Answer();
        }
        EXPECT_EQ(opened.size(), c.pageOpened ? 1u : 0u);
        if (!opened.empty()) {
            EXPECT_EQ(opened[0], PAGE);
        }
        // No service means no requests. A granted ticket needs one, and a refused one is asked for
        // exactly once more, making 2.
        EXPECT_EQ(review.requests, c.service ? (c.requestOk ? 1 : 2) : 0);
        engine::Destroy(control.gameObject());
        engine::Destroy(control.canvasTrans->gameObject());
        // These frames run while this case's review is still in scope, since the control was given
        // its address.
        Run(0.3);
    }
}

TEST_F(RateTest, AButtonGrowsWhilePressedInRealTimeAndShrinksWhenTheFingerLeaves) {
    engine::GameObject& object =
        engine::ui::CreateElement(root(), "Button", engine::ui::RectSettings::Stretch());
    auto& scale = object.AddComponent<game::ButtonScale>();
    Frame();
    engine::Time::SetTimeScale(0.0f); // paused: the effect keeps going
    const engine::ui::PointerEventData event{};
    scale.OnPointerDown(event);
    // Growth from 1.0 at 1 per second gives about 1.05 after 0.05 s. Were it tied to the time
    // scale, it would still be 1.0 here.
    Run(0.05);
    EXPECT_GT(object.transform().localScale().x, 1.02f);
    EXPECT_LT(object.transform().localScale().x, 1.08f) << "0.1 scale units at 1 per second";
    // 0.15 s in total would reach 1.15 unchecked, so 1.1 shows that the scale stops at its limit.
    Run(0.1);
    EXPECT_NEAR(object.transform().localScale().x, 1.1f, 1e-4f);
    scale.OnPointerExit(event);
    Run(0.15);
    EXPECT_NEAR(object.transform().localScale().x, 1.0f, 1e-4f);
    scale.OnPointerEnter(event); // back over it, still down
    Run(0.15);
    EXPECT_NEAR(object.transform().localScale().x, 1.1f, 1e-4f);
    scale.OnPointerUp(event);
    Run(0.15);
    EXPECT_NEAR(object.transform().localScale().x, 1.0f, 1e-4f);
    scale.OnPointerEnter(event); // not down: nothing
    Run(0.15);
    EXPECT_NEAR(object.transform().localScale().x, 1.0f, 1e-4f);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace gameuitest
