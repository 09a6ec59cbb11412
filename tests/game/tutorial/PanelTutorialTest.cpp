// The tutorial panel's instruction box, its language changes, the builder's wiring and the
// hints' motion.
#include "TutorialFixture.h"
#include "game/tutorial/TutorHintsMotion.h"

#include <gtest/gtest.h>

namespace {

using tutorialtest::TutorialFixture;

// Checks the panel as the builder assembles it: an index picks a term from m_keyTutors, its
// translation goes into the box, and a short animation scales and fades the box in. Tests call
// Build first, since the accessors reach into the parts it creates, then show an instruction and
// use Run to let the motion play. The last test samples the hint finger in the scene and a
// circular path on its own.
class PanelTutorialTest : public TutorialFixture {};

TEST_F(PanelTutorialTest, TheBuilderWiresEverythingAndStartsQuiet) {
    // No frame is run, so the checks see what the building alone leaves behind.
    Build(0);
    EXPECT_EQ(manager->panelTutor, &Panel());
    EXPECT_GE(Panel().m_keyTutors.size(), 13u);
    // Starts at 1 because index 0 stands for an empty box and has no text to translate.
    for (std::size_t i = 1; i < Panel().m_keyTutors.size(); ++i) {
        const std::string& term = Panel().m_keyTutors[i];
        EXPECT_NE(Tr(term.c_str()), term) << "index " << i << " has no English text";
    }
    EXPECT_EQ(Tutor().m_panel, &Panel());
    EXPECT_EQ(Tutor().m_indicator, &tutorial->indicator);
    EXPECT_EQ(tutorial->digMarker->target.Get(), &dig->gameObject());
    EXPECT_EQ(tutorial->upgradeMarker->target.Get(), &upgrade->gameObject());
    EXPECT_FALSE(BoxShown());
    for (auto* m : {tutorial->digMarker, tutorial->sellMarker, tutorial->upgradeMarker}) {
        EXPECT_FALSE(m->gameObject().activeSelf());
    }
    EXPECT_FALSE(tutorial->indicator.m_look->activeSelf()) << "no target, no arrow";
}

TEST_F(PanelTutorialTest, ShowingAnInstructionPlaysTheBoxFromItsStart) {
    Build();
    Panel().ActiveTutorText(true);
    Panel().ForceShowTutor(4);
    EXPECT_EQ(BoxText(), Tr("tutor_dig"));
    Run(0.05);
    engine::GameObject* box = Panel().box();
    const float early = box->transform().localScale().x;
    EXPECT_LT(early, 0.95f) << "the box pops in from small";
    EXPECT_LT(Panel().m_boxGroup->alpha, 1.0f);
    Run(0.5);
    EXPECT_NEAR(box->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Panel().m_boxGroup->alpha, 1.0f);
    // Again mid-way: back to the start, not on from where it was.
    Panel().ShowNextTutor();
    // The same 0.05 s as the first sample, so a restarted animation gives the same scale; one that
    // carried on would still read 1.
    Run(0.05);
    EXPECT_NEAR(box->transform().localScale().x, early, 0.02f);
    EXPECT_EQ(Panel().m_currentTutor, 5);
    EXPECT_EQ(Panel().appearCount(), 2);
}

TEST_F(PanelTutorialTest, EmptyAndUnknownIndicesShowAnEmptyBox) {
    Build();
    for (int i : {0, 13, 40, -3}) {
        // Fills the box first, so that an empty text afterwards proves it was cleared.
        Panel().ForceShowTutor(4);
        Panel().ForceShowTutor(i);
        EXPECT_EQ(BoxText(), "") << i;
        // The index is kept as given, even when negative, not clamped to the list.
        EXPECT_EQ(Panel().m_currentTutor, i);
    }
}

TEST_F(PanelTutorialTest, ALanguageChangeThroughTheUiManagerTranslatesTheBoxAgain) {
    Build();
    Panel().ForceShowTutor(6);
    ASSERT_EQ(BoxText(), "Fill your bag with 3 ores.");
    ASSERT_TRUE(localization.SetCurrentLanguage("German"));
    EXPECT_EQ(BoxText(), "Fill your bag with 3 ores.") << "kept until told";
    // The box holds a finished string, so the manager has to pass the change on through its
    // panelTutor link before the current index is translated again.
    manager->OnChangeLanguage();
    EXPECT_EQ(BoxText(), "Sammle 3 Erze in deiner Tasche.");
    EXPECT_EQ(Panel().m_currentTutor, 6);
}

TEST_F(PanelTutorialTest, TheHintsMoveWhatTheyShow) {
    Build();
    engine::GameObject* finger = nullptr;
    for (engine::Transform* child : Panel().tutorRotate->transform().children()) {
        if (child->gameObject().name == "Finger") {
            finger = &child->gameObject();
        }
    }
    ASSERT_NE(finger, nullptr);
    auto* rect = finger->GetComponent<engine::ui::RectTransform>();
    std::vector<float> xs;
    // Six samples 0.3 s apart cover 1.8 s of the swipe, enough to catch it beyond 60 on either
    // side.
    for (int i = 0; i < 6; ++i) {
        Run(0.3);
        xs.push_back(rect->anchoredPosition.x);
    }
    const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
    EXPECT_LT(*lo, -60.0f);
    EXPECT_GT(*hi, 60.0f) << "the finger swipes both ways";
    EXPECT_NEAR(rect->anchoredPosition.y, 40.0f, 1e-3f) << "along a straight line";

    game::TutorHintsMotion circle(
        {.path = game::HintPath::CIRCLE, .radius = 50.0f, .periodSeconds = 2.0f});
    for (float t : {0.0f, 0.3f, 1.1f, 1.7f}) {
        EXPECT_NEAR(glm::length(circle.OffsetAt(t)), 50.0f, 1e-3f) << t;
    }
    // The length check would also pass for a point standing still. At an even pace 0.5 s of a 2 s
    // period is a quarter turn, a chord of 50 × √2, about 70.7, which clears 60.
    EXPECT_GT(glm::length(circle.OffsetAt(0.5f) - circle.OffsetAt(0.0f)), 60.0f);
}

} // namespace
