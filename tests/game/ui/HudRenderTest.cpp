// The HUD drawn the way the game draws it: the renderer's 3D pass (the demo world's surface)
// with the UI drawer as its overlay, on a phone-shaped window. Checks that the controls put
// their colours and words where they stand, and saves the frame as the HUD's screenshot.
#include "engine/ui/RectTransform.h"
#include "game/model/PrefData.h"
#include "game/ores/Inventory.h"
#include "game/settings/PopupSetting.h"
#include "game/settings/PopupSettingTuning.h"
#include "game/settings/SettingsBuilder.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PanelGP.h"
#include "support/GameViewFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::Image;
using engine::Vec2;
using engine::Vec4;

class HudRenderTest : public testsupport::GameViewFixture {
protected:
    HudRenderTest() : GameViewFixture("hud") {}

    // The HUD with the UI manager over a player with some of everything.
    game::HudParts& MakeHud() {
        game::PrefData::SetUserMoney(1250);
        game::PrefData::SetUserAmountOre(7);
        game::PrefData::SetUserLamp(3);
        game::PrefData::SetUserDynamite(2);
        scene->CreateObject("Bag").AddComponent<game::Inventory>().m_maxAmount = 12;
        BuildHudWithManager();
        runtime->Step(1.0 / 60.0); // first frame: the buttons wired, the item buttons shown
        game::PanelGP& panel = hud->panel;
        panel.SetupMoney(0);
        panel.SetupBag(0);
        panel.ChangeHealth(0.8f);
        panel.ChangeEnergy(0.55f);
        return *hud;
    }
};

TEST_F(HudRenderTest, TheHudOverThePlayViewIsDrawnAndSaved) {
    game::PanelGP& panel = MakeHud().panel;
    panel.Jetpack();
    panel.SetupMoney(25); // a notice
    runtime->Step(1.0 / 60.0);
    const Image img = Shoot("hud.png");

    // The dig button is orange, the jump button blue, the jetpack (on) ringed in green.
    const Vec4 dig = MeanAround(img, Centre(panel.btnShovel->gameObject()) + Vec2(-70.0f, 0.0f), 6);
    EXPECT_GT(dig.r, 0.8f);
    EXPECT_LT(dig.b, 0.35f);
    const Vec4 jump = MeanAround(img, Centre(panel.btnJump->gameObject()) + Vec2(40.0f, 0.0f), 4);
    EXPECT_GT(jump.b, jump.r + 0.3f);
    const auto* ring = panel.onJetpack->GetComponent<engine::ui::RectTransform>();
    const Vec2 ringEdge = Centre(*panel.onJetpack) -
                          Vec2(ring->rect().size.x * 0.5f * ring->pixelsPerUnit() - 3.0f, 0.0f);
    const Vec4 green = MeanAround(img, ringEdge, 1);
    EXPECT_GT(green.g, green.r + 0.2f) << "the jetpack's on-ring";
    // Words and numbers put ink where they stand: the dig label, money, the notice.
    EXPECT_GT(Whites(img, Centre(panel.btnShovel->gameObject()) + Vec2(0.0f, 50.0f), 40, 12), 40);
    EXPECT_GT(Whites(img, Centre(panel.txtMoney->gameObject()), 50, 14), 40);
    EXPECT_GT(Greens(img, Centre(*hud->notices.objects[0]), 60, 14), 40) << "the +25$ notice";
}

TEST_F(HudRenderTest, APopupOpensOverTheHud) {
    MakeHud();
    const game::PopupSettingTuningResult tuning = game::LoadPopupSettingTuning(
        std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/tuning/settings.json");
    ASSERT_TRUE(tuning.tuning) << tuning.error;
    game::SettingsPopups popups = game::BuildSettingsPopups(
        canvas->transform(), {.tuning = *tuning.tuning, .uiManager = manager});
    runtime->Step(1.0 / 60.0);
    const Vec2 dig = Centre(hud->panel.btnShovel->gameObject());
    manager->popupSetting->Show();
    for (int i = 0; i < 90; ++i) { // the fade, and the close button a second later
        runtime->Step(1.0 / 60.0);
    }
    ASSERT_TRUE(manager->popupSetting->isShow);
    const Image img = Shoot("hud-popup.png");
    // The backdrop dims the HUD behind the window: the dig button is darker than its own
    // orange, and the window's middle is the popup's dark panel.
    const Vec4 dimmed = MeanAround(img, dig + Vec2(-70.0f, 0.0f), 6);
    EXPECT_LT(dimmed.r, 0.7f);
    const Vec4 middle = MeanAround(img, {270.0f, 480.0f}, 3);
    EXPECT_LT(middle.r + middle.g + middle.b, 1.2f);
    (void)popups;
}

} // namespace
