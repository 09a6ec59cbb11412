// The rating popup and the cheat popup drawn the way the game draws them, over the HUD:
// the lit stars are gold and the unlit grey, the feedback panel has its words; the cheat
// popup's buttons stand in their colours. Each frame is saved as a screenshot.
#include "engine/ui/RectTransform.h"
#include "game/cheats/CheatBuilder.h"
#include "game/cheats/PopupCheat.h"
#include "game/rate/RateBuilder.h"
#include "game/rate/RatePackage.h"
#include "game/ui/ButtonEffectLogic.h"
#include "support/GameViewFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;
using engine::Vec4;

class ServicePopupsRenderTest : public testsupport::GameViewFixture {
protected:
    ServicePopupsRenderTest() : GameViewFixture("services") {}
};

TEST_F(ServicePopupsRenderTest, TheRatingPopupWithFourStarsShowsItsFeedbackPanel) {
    BuildHudWithManager();
    game::RatePackage& popup = game::BuildRatePopup(canvas->transform(), {});
    runtime->Step(1.0 / 60.0);
    popup.ShowPopup();
    Run(0.4);
    popup.OnStarClick(3);
    Run(0.4);
    const Image img = Shoot("rating.png");
    for (int i = 0; i < game::RatePackage::STARS; ++i) {
        SCOPED_TRACE("star " + std::to_string(i));
        const Vec4 star = MeanAround(img, Centre(*popup.starsOn[static_cast<std::size_t>(i)]), 3);
        if (i <= 3) {
            EXPECT_GT(star.r, 0.8f) << "lit: gold";
            EXPECT_LT(star.b, 0.45f);
        } else {
            EXPECT_LT(star.r, 0.6f) << "unlit: grey";
        }
    }
    EXPECT_GT(Whites(img, Centre(*popup.feedbackObj), 200, 40), 60) << "the feedback words";
    EXPECT_GT(Greens(img, Centre(*popup.objSubmitGreen), 150, 30), 200) << "submit, now green";
}

TEST_F(ServicePopupsRenderTest, TheCheatPopupShowsItsFieldAndButtons) {
    BuildHudWithManager();
    game::CheatParts cheat = game::BuildCheatPopup(canvas->transform(), {.uiManager = manager});
    runtime->Step(1.0 / 60.0);
    cheat.popup.Show();
    Run(1.6); // the fade, and the close button a second later
    const Image img = Shoot("cheat.png");
    EXPECT_GT(Greens(img, Centre(cheat.popup.btnAddCoin->gameObject()), 90, 25), 300);
    const Vec4 dynamite = MeanAround(img, Centre(cheat.popup.m_superDynamite->gameObject()), 6);
    EXPECT_GT(dynamite.r, dynamite.g + 0.3f) << "super dynamite is red";
    const Vec4 field = MeanAround(img, Centre(cheat.popup.inputCoin->gameObject()), 6);
    EXPECT_GT(field.r + field.g + field.b, 2.4f) << "the coin field is light";
}

} // namespace
