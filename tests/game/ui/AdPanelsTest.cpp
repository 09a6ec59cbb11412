// The game scene's loading panel and the ad screen's close button under a finger, on the UI
// shell's 60 Hz frames.
#include "ShellFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/AdScreen.h"
#include "game/ui/PanelLoading.h"

#include <gtest/gtest.h>
#include <optional>

namespace gameuitest {
namespace {

using AdPanelsTest = ShellFixture;

// Drives the loading panel and the full-screen ad through simulated time with Run and checks their
// state at chosen moments. The panel is shown twice, so a bar that kept its old fill would fail
// the second round. The ad reports through a callback that fills an optional, so an empty optional
// means it is still open.
TEST_F(AdPanelsTest, TheLoadingPanelFillsItsBarInFourSecondsThenHides) {
    engine::GameObject& object =
        engine::ui::CreateElement(root(), "PanelLoading", engine::ui::RectSettings::Stretch());
    auto& panel = object.AddComponent<game::PanelLoading>();
    panel.fillLoading = &engine::ui::CreateImage(object.transform(), "Fill",
                                                 engine::ui::RectSettings::Stretch(), {});
    object.SetActive(false);
    for (int round = 0; round < 2; ++round) { // a second showing starts the bar again
        panel.Show();
        EXPECT_TRUE(object.activeSelf());
        // Two of the four seconds give a fill of 0.5; the 0.03 of slack is worth about 0.12
        // seconds of filling.
        Run(2.0);
        EXPECT_NEAR(panel.fillLoading->fillAmount, 0.5f, 0.03f) << round;
        EXPECT_TRUE(panel.isShow);
        // 4.1 seconds in total, just past the end.
        Run(2.1);
        EXPECT_FALSE(panel.isShow) << round;
        EXPECT_FALSE(object.activeSelf());
    }
}

TEST_F(AdPanelsTest, TheCloseButtonTakesATapOnlyOnceTheAdMayClose) {
    game::AdScreen& screen = game::AdScreen::Build(*scene, 120);
    std::optional<engine::adnet::AdViewing> closed;
    engine::adnet::MediationAdInfo ad;
    ad.m_format = engine::adnet::AdFormat::INTERSTITIAL;
    // A 10 second ad that may be closed after 3.
    screen.PresentFullScreen(ad, 10.0f, 3.0f, [&](engine::adnet::AdViewing v) { closed = v; });
    Run(1.0);
    const engine::Vec2 close = CentreOf(screen.m_close->gameObject());
    Press(close);
    Release();
    EXPECT_FALSE(closed) << "the button is not there yet";
    // 3.5 seconds in total: past the 3 second wait but well short of 10, so the close does not
    // count as watched to the end.
    Run(2.5);
    Press(CentreOf(screen.m_close->gameObject()));
    Release();
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->m_watchedToEnd);
    EXPECT_FALSE(screen.m_fullScreen->activeSelf());
}

} // namespace
} // namespace gameuitest
