// The tutorial drawn over the HUD the way the game draws it: the renderer's 3D pass (the
// demo world's surface) with the UI drawer as its overlay. Checks that the instruction box
// and the arrow put their colours where they stand, and saves the frame as the tutorial's
// screenshot (docs/screenshots/tutorial.png when OREVEIN_SCREENSHOT_DIR names the folder).
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/IBatteryTutorial.h"
#include "game/model/ITutorSteps.h"
#include "game/model/PrefData.h"
#include "game/ores/Inventory.h"
#include "game/tutorial/IndicatorScript.h"
#include "game/tutorial/PanelTutorial.h"
#include "game/tutorial/TutorManager.h"
#include "game/tutorial/TutorialBuilder.h"
#include "game/ui/PanelGP.h"
#include "support/FrameSteps.h"
#include "support/GameViewFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using engine::Image;
using engine::Vec2;

class TutorialRenderTest : public testsupport::GameViewFixture {
protected:
    TutorialRenderTest() : GameViewFixture("tutorial") {}

    void TearDown() override {
        tutorial.reset();
        GameViewFixture::TearDown();
        game::ITutorSteps::Instance = nullptr;
        game::IBatteryTutorial::Instance = nullptr;
        game::TutorManager::Instance = nullptr;
    }

    std::unique_ptr<game::TutorialParts> tutorial;
};

TEST_F(TutorialRenderTest, AnInstructionAndTheArrowOverTheHudAreDrawnAndSaved) {
    game::PrefData::SetUserMoney(40);
    game::PrefData::SetUserAmountOre(3);
    scene->CreateObject("Bag").AddComponent<game::Inventory>().m_maxAmount = 10;
    BuildHudWithManager();

    // The selling table off to the player's right, out of view.
    engine::Camera* view = world->camera;
    ASSERT_NE(view, nullptr);
    engine::GameObject& sell = scene->CreateObject("SellTable");
    const engine::Transform& eye = view->transform();
    sell.transform().SetPosition(eye.position() + eye.right() * 30.0f + eye.forward() * 4.0f);
    engine::GameObject& dig = scene->CreateObject("DigSpot");
    dig.transform().SetPosition(eye.position() + eye.forward() * 8.0f);
    tutorial =
        std::make_unique<game::TutorialParts>(game::BuildTutorial(*scene, hud->root.transform(),
                                                                  {.camera = view,
                                                                   .digTarget = &dig.transform(),
                                                                   .sell = &sell.transform(),
                                                                   .uiManager = manager}));
    testsupport::StepFrames(*runtime, 70, 1.0 / 60.0); // past the start lock
    hud->panel.SetupMoney(0);
    hud->panel.SetupBag(0);
    // The player has looked, walked, dug, picked up and filled the bag: off to the table.
    for (int s = 1; s <= 6; ++s) {
        tutorial->manager.NextTutor(s);
    }
    ASSERT_EQ(tutorial->manager.CurrentStep(), 7);
    testsupport::StepFrames(*runtime, 40, 1.0 / 60.0); // the box's appear animation settles
    const Image img = Shoot("tutorial.png");

    engine::GameObject* box = tutorial->panel.box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(tutorial->panel.txtContent->text, engine::Locale::Translate("tutor_go_sell"));
    EXPECT_GT(Count(img, Centre(*box), 200, 30, IsWhite), 150) << "the instruction's words";
    // The arrow stands at the right edge, pointing right.
    const game::IndicatorScript& arrow = tutorial->indicator;
    EXPECT_FLOAT_EQ(arrow.pose().angle, 90.0f);
    const Vec2 at = Centre(arrow.gameObject());
    EXPECT_GT(at.x, static_cast<float>(engine::Screen::width()) * 0.8f);
    EXPECT_GT(Count(img, at, 30, 30, IsOrange), 120) << "the arrow's orange";
    // The marker on the selling table sits at the edge too.
    ASSERT_TRUE(tutorial->sellMarker->gameObject().activeSelf());
    EXPECT_TRUE(tutorial->sellMarker->isOffScreen());
}

} // namespace
