// Popups open and close with their timings on game time and hold at time scale 0, while
// button effects and notices carry on in real time; panels simply switch on and off.
#include "ShellFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/BasePanel.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/ShellBuilder.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

namespace gameuitest {
namespace {

// Counts the calls to the two virtual hooks and passes each on to BasePopup, so the popup under
// test still behaves like a plain one. Dropping either forward would change what the timing tests
// measure.
class TestPopup : public game::BasePopup {
public:
    explicit TestPopup(const game::PopupParts& parts) : BasePopup(parts) {}
    int showed = 0;
    int hides = 0;
    void OnShowed() override {
        ++showed;
        BasePopup::OnShowed();
    }
    void Hide() override {
        ++hides;
        BasePopup::Hide();
    }
};

class PopupTest : public ShellFixture {
protected:
    // Builds a popup under the canvas root from a frame whose settings a test can override one at
    // a time. The scene object owns the component, so the returned reference is good only while
    // that object lives.
    TestPopup& MakePopup(const game::PopupFrameSettings& settings = {}) {
        game::PopupFrame frame = game::CreatePopupFrame(root(), "Popup", settings);
        // Placed inactive, as popups usually are: it wakes (and wires its close button)
        // on the first Show.
        frame.root.SetActive(false);
        return frame.root.AddComponent<TestPopup>(frame.Parts());
    }
    static float Alpha(const TestPopup& p) { return p.main->alpha; }
    static float Scale(const TestPopup& p) { return p.main->transform().localScale().x; }
    // Needs a popup built with a close button: with closeButton = false, btnClose is null.
    static float CloseScale(const TestPopup& p) { return p.btnClose->transform().localScale().x; }
};

TEST_F(PopupTest, ShowFadesAndGrowsThenRevealsTheCloseButtonASecondLater) {
    TestPopup& popup = MakePopup();
    popup.Show();
    EXPECT_TRUE(popup.isShow);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_FALSE(popup.btnClose->gameObject().activeSelf());
    EXPECT_EQ(Alpha(popup), 0.0f); // start values at once
    EXPECT_FLOAT_EQ(Scale(popup), 0.7f);

    Run(0.1);
    EXPECT_GT(Alpha(popup), 0.2f);
    EXPECT_LT(Alpha(popup), 1.0f);
    // Halfway through the 0.2 s show, linear growth from 0.7 to 1 would stand at exactly 0.85, so
    // being above it means the growth runs ahead of linear.
    EXPECT_GT(Scale(popup), 0.85f);
    EXPECT_EQ(popup.showed, 0);

    Run(0.15); // 0.25 s: the 0.2 s show is over
    EXPECT_EQ(Alpha(popup), 1.0f);
    EXPECT_FLOAT_EQ(Scale(popup), 1.0f);
    EXPECT_EQ(popup.showed, 1);
    EXPECT_TRUE(popup.btnClose->gameObject().activeSelf());
    // The button is switched on as soon as the show ends but stays at scale 0 until its wait is
    // over. With timeScale 0.2 it starts growing at 0.2 + 1.2 = 1.4 s and is full size at 1.6 s,
    // which the three checks below bracket.
    EXPECT_EQ(CloseScale(popup), 0.0f);

    // The close button waits timeScale + 1 s after the show ended, then grows in timeScale.
    Run(1.1); // 1.35 s
    EXPECT_EQ(CloseScale(popup), 0.0f);
    Run(0.15); // 1.5 s
    EXPECT_GT(CloseScale(popup), 0.1f);
    EXPECT_LT(CloseScale(popup), 1.0f);
    Run(0.15); // 1.65 s
    EXPECT_FLOAT_EQ(CloseScale(popup), 1.0f);
    EXPECT_EQ(popup.showed, 1);
}

TEST_F(PopupTest, HideShrinksAndFadesThenDeactivates) {
    TestPopup& popup = MakePopup();
    popup.Show();
    Run(0.3);
    popup.Hide();
    // isShow drops at once, while the object stays active until the 0.2 s fade is over; code that
    // asks whether a popup is open must not rely on activeSelf alone.
    EXPECT_FALSE(popup.isShow);
    Run(0.1);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_GT(Alpha(popup), 0.0f);
    EXPECT_LT(Alpha(popup), 1.0f);
    Run(0.15);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(Alpha(popup), 0.0f);
    EXPECT_FLOAT_EQ(Scale(popup), 0.7f);
}

TEST_F(PopupTest, TheCloseButtonRunsTheSubclassHide) {
    TestPopup& popup = MakePopup();
    popup.Show();
    // The close button is full size from 1.6 s. Its centre is measured and tapped only after that,
    // as a button at scale 0 has no area to hit.
    Run(1.7);
    const engine::Vec2 close = CentreOf(popup.btnClose->gameObject());
    Tap(close);
    // Proves that the button's click goes through the virtual Hide and that one tap, a press frame
    // and a release frame, calls it once.
    EXPECT_EQ(popup.hides, 1);
    EXPECT_FALSE(popup.isShow);
    Run(0.25);
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(PopupTest, APopupWithoutCloseButtonOpensAndCloses) {
    TestPopup& popup = MakePopup({.closeButton = false});
    ASSERT_EQ(popup.btnClose, nullptr);
    popup.Show();
    Run(1.0);
    // The show still runs to its end and reports it, although there is no button to reveal.
    EXPECT_EQ(popup.showed, 1);
    EXPECT_EQ(Alpha(popup), 1.0f);
    popup.Hide();
    Run(0.25);
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(PopupTest, WithoutScaleMainItOnlyFades) {
    TestPopup& popup = MakePopup({.scaleMain = false});
    popup.Show();
    // With scaleMain off the scale is never set to the 0.7 start value, neither by the show nor by
    // the hide.
    EXPECT_FLOAT_EQ(Scale(popup), 1.0f);
    Run(0.1);
    EXPECT_GT(Alpha(popup), 0.0f);
    EXPECT_LT(Alpha(popup), 1.0f);
    EXPECT_FLOAT_EQ(Scale(popup), 1.0f);
    Run(0.2);
    popup.Hide();
    Run(0.1);
    EXPECT_LT(Alpha(popup), 1.0f);
    EXPECT_FLOAT_EQ(Scale(popup), 1.0f);
    Run(0.15);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Scale(popup), 1.0f);
}

TEST_F(PopupTest, TheAnimationLengthFollowsTimeScale) {
    // This timeScale is the popup's own animation length in seconds, not the engine's time scale:
    // the show is unfinished at 0.4 s and over by 0.55 s.
    TestPopup& popup = MakePopup({.timeScale = 0.5f});
    popup.Show();
    Run(0.4);
    EXPECT_LT(Alpha(popup), 1.0f);
    EXPECT_EQ(popup.showed, 0);
    Run(0.15);
    EXPECT_EQ(popup.showed, 1);
    Run(1.4); // 1.95 s: the close button waits 0.5 + 1 s after 0.5 s
    EXPECT_EQ(CloseScale(popup), 0.0f);
    // Now at 2.55 s: the button began growing at 2.0 s and takes 0.5 s.
    Run(0.6);
    EXPECT_FLOAT_EQ(CloseScale(popup), 1.0f);
}

TEST_F(PopupTest, ShowingAgainDuringTheHideKeepsThePopupOpen) {
    TestPopup& popup = MakePopup();
    popup.Show();
    Run(0.3);
    popup.Hide();
    Run(0.1);
    popup.Show();
    // Long enough to pass both the moment the interrupted hide would have ended, 0.1 s from here,
    // and the end of the new show at 0.2 s. A leftover hide would switch the object off in that
    // time.
    Run(0.5);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_TRUE(popup.isShow);
    EXPECT_EQ(Alpha(popup), 1.0f);
}

TEST_F(PopupTest, PopupsHoldAtTimeScaleZeroWhileButtonsAndNoticesRunOnRealTime) {
    TestPopup& popup = MakePopup();
    auto slots = game::CreateNotifySlots(root(), {.count = 1});
    auto& manager = scene->CreateObject("UIManager").AddComponent<game::UIManager>();
    manager.notifies = slots.objects;
    manager.txtNotifies = slots.labels;
    auto button = engine::ui::CreateButton<game::ButtonEffectLogic>(
        root(), "Button",
        engine::ui::RectSettings::At(engine::ui::Anchor::BOTTOM, {0.0f, 200.0f}, {200.0f, 120.0f}));
    Frame();

    popup.Show();
    // Stops halfway through the show, so alpha and scale hold in-between values and any movement
    // during the pause would be noticed.
    Run(0.1);
    const float alpha = Alpha(popup);
    const float scale = Scale(popup);
    // Frames keep stepping 1/60 s of real time from here on, but the game clock stands still.
    engine::Time::SetTimeScale(0.0f);
    manager.Notify("paused", game::TypeNoti::NORMAL, false);
    button.button.EffectDown();
    Run(0.15);
    EXPECT_FLOAT_EQ(button.button.transform().localScale().x, 0.9f);
    Run(2.0);
    EXPECT_FALSE(slots.objects[0]->activeSelf());
    EXPECT_EQ(Alpha(popup), alpha);
    EXPECT_EQ(Scale(popup), scale);
    EXPECT_EQ(popup.showed, 0);

    engine::Time::SetTimeScale(1.0f);
    // The show resumes where it was held: 0.1 s before the pause plus 0.15 s now passes its 0.2 s
    // length. Had it started over, 0.15 s would not be enough.
    Run(0.15);
    EXPECT_EQ(popup.showed, 1);
    EXPECT_EQ(Alpha(popup), 1.0f);
}

// Adds nothing, so the test below sees BasePanel's own Show and Hide.
class TestPanel : public game::BasePanel {};

TEST_F(PopupTest, PanelsSwitchOnAndOffAtOnce) {
    auto& panel = engine::ui::CreateElement(root(), "Panel", engine::ui::RectSettings::Stretch())
                      .AddComponent<TestPanel>();
    EXPECT_FALSE(panel.isShow);
    // Hiding a panel that was never shown must still switch its object off. No frame runs anywhere
    // in this test, so each change has to happen inside the call itself.
    panel.Hide();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    panel.Show();
    EXPECT_TRUE(panel.isShow);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    panel.Hide();
    EXPECT_FALSE(panel.isShow);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

} // namespace
} // namespace gameuitest
