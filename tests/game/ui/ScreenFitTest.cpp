// The canvas fits the screen on its first frame: the reference height on screens at least as
// wide for their height as 720:1280, the reference width on narrower ones.
#include "ShellFixture.h"
#include "engine/ui/Canvas.h"
#include "game/ui/CanvasScalerFitter.h"

#include <gtest/gtest.h>

namespace gameuitest {
namespace {

struct FitCase {
    const char* name;
    engine::Vec2 screen;
    float match;
};

class ScreenFitTest : public ShellFixture, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ScreenFitTest, MatchesHeightOrWidth) {
    ui.SetScreenSize(GetParam().screen);
    canvas->matchWidthOrHeight = 0.5f;
    canvas->gameObject().AddComponent<game::CanvasScalerFitter>();
    EXPECT_EQ(canvas->matchWidthOrHeight, 0.5f); // waits for the first frame
    Frame();
    EXPECT_EQ(canvas->matchWidthOrHeight, GetParam().match);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitTest,
                         ::testing::Values(FitCase{"Exactly720x1280", {720.0f, 1280.0f}, 1.0f},
                                           FitCase{"SameAspect1080x1920", {1080.0f, 1920.0f}, 1.0f},
                                           FitCase{"Tablet1536x2048", {1536.0f, 2048.0f}, 1.0f},
                                           FitCase{"Landscape1920x1080", {1920.0f, 1080.0f}, 1.0f},
                                           FitCase{"Tall1080x2400", {1080.0f, 2400.0f}, 0.0f},
                                           FitCase{
                                               "JustNarrower719x1280", {719.0f, 1280.0f}, 0.0f}),
                         [](const ::testing::TestParamInfo<FitCase>& p) { return p.param.name; });

class ScreenFitReferenceTest : public ShellFixture {};

TEST_F(ScreenFitReferenceTest, TheRuleFollowsTheFittersOwnReference) {
    // A 3:4 reference: a 720 x 1280 phone is narrower than that, so it matches the width.
    auto& fitter = canvas->gameObject().AddComponent<game::CanvasScalerFitter>();
    fitter.width = 768.0f;
    fitter.height = 1024.0f;
    Frame();
    EXPECT_EQ(canvas->matchWidthOrHeight, 0.0f);
    // Fitting again after the window turned into a tablet's shape.
    ui.SetScreenSize({1536.0f, 2048.0f});
    fitter.Fit();
    EXPECT_EQ(canvas->matchWidthOrHeight, 1.0f);
}

} // namespace
} // namespace gameuitest
