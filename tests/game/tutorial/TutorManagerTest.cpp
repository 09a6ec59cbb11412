// The two chains of steps: what completes a step, what each step changes, the battery chain
// breaking into the main one, and the quiet after both are done.
#include "TutorialFixture.h"
#include "game/ores/OreBase.h"

#include <gtest/gtest.h>

namespace {

using tutorialtest::TutorialFixture;

class TutorManagerTest : public TutorialFixture {
protected:
    // Built, with the start lock over: step 1 is in progress.
    void Started() {
        Build();
        Run(1.1);
        ASSERT_EQ(Tutor().CurrentStep(), 1);
        ASSERT_TRUE(Tutor().canNextStep());
    }
    // The main chain from the start up to (not including) step `upTo`.
    void MainUpTo(int upTo) {
        Started();
        for (int s = 1; s < upTo; ++s) {
            Report(s);
        }
        ASSERT_EQ(Tutor().CurrentStep(), upTo);
    }
};

TEST_F(TutorManagerTest, TheFirstStepIsRefusedForOneSecondAfterTheStart) {
    Build(2); // the manager's first frame finds the UI manager
    EXPECT_EQ(game::ITutorSteps::Instance, &Tutor());
    EXPECT_EQ(game::IBatteryTutorial::Instance, &Tutor());
    EXPECT_TRUE(Panel().tutorRotate->gameObject().activeSelf()) << "the look hint shows at once";
    Run(0.85);
    Report(1);
    EXPECT_EQ(Tutor().CurrentStep(), 1) << "a look within the first second counts for nothing";
    Run(0.2);
    Report(1);
    EXPECT_EQ(Tutor().CurrentStep(), 2);
    EXPECT_FALSE(Panel().tutorRotate->gameObject().activeSelf());
    EXPECT_TRUE(Panel().tutorMove->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Panel().tutorMove->alpha, 1.0f);
}

TEST_F(TutorManagerTest, OnlyTheStepInProgressIsTaken) {
    Started();
    for (int wrong : {0, 2, 3, 9, 10, 13, -1}) {
        Report(wrong);
        EXPECT_EQ(Tutor().step(), 0) << "step " << wrong;
    }
    Report(1);
    Report(1); // a repeat of a done step
    EXPECT_EQ(Tutor().step(), 1);
}

TEST_F(TutorManagerTest, APickUpBeforeAnyOreCameLooseDoesNotCompleteStepFive) {
    MainUpTo(4);
    game::ReportTutorStep(5); // the ore's own hook: a pick-up while step 4 is in progress
    EXPECT_EQ(Tutor().CurrentStep(), 4);
    game::ReportTutorStep(4); // an ore knocked loose
    game::ReportTutorStep(5);
    EXPECT_EQ(Tutor().CurrentStep(), 6);
}

TEST_F(TutorManagerTest, TheBagCountsOnlyWhenItReachesExactlyThreeDuringStepSix) {
    MainUpTo(5);
    game::PanelGP& hudPanel = hud->panel;
    hudPanel.SetupBag(3); // three during step 5
    EXPECT_EQ(Tutor().CurrentStep(), 5);
    EXPECT_EQ(analytics.Count("complete_pickup_stones"), 0);
    Report(5);
    hudPanel.SetupBag(1); // 4: past three
    EXPECT_EQ(Tutor().CurrentStep(), 6);
    hudPanel.SetupBag(-2); // 2
    EXPECT_EQ(Tutor().CurrentStep(), 6);
    hudPanel.SetupBag(1); // exactly 3
    EXPECT_EQ(Tutor().CurrentStep(), 7);
    EXPECT_EQ(analytics.Count("complete_pickup_stones"), 1);
    // Step 6 sends the player to the selling table.
    EXPECT_EQ(tutorial->indicator.m_target.Get(), &sell->gameObject());
    EXPECT_TRUE(tutorial->sellMarker->gameObject().activeSelf());
}

// What each step leaves behind: the instruction shown, the destination and the arrow's
// target, and which marker is on.
TEST_F(TutorManagerTest, TheMainChainWalksThroughItsStepsAndEnds) {
    struct Case {
        int step;
        bool box;
        int index;
        engine::Transform* arrow;
        engine::ui::OffscreenMarker* marker; // the one marker on afterwards, or none
    };
    Started();
    const Case cases[] = {
        {1, false, 2, nullptr, nullptr}, {2, true, 3, dig, tutorial->digMarker},
        {3, true, 4, nullptr, nullptr},  {4, true, 5, nullptr, nullptr},
        {5, true, 6, nullptr, nullptr},  {6, true, 7, sell, tutorial->sellMarker},
        {7, true, 8, nullptr, nullptr},  {8, true, 9, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Report(c.step);
        SCOPED_TRACE("after step " + std::to_string(c.step));
        EXPECT_EQ(Tutor().step(), c.step);
        EXPECT_EQ(BoxShown(), c.box);
        EXPECT_EQ(Panel().m_currentTutor, c.index);
        EXPECT_EQ(BoxText(), Tr(Panel().m_keyTutors[static_cast<std::size_t>(c.index)].c_str()));
        EXPECT_EQ(tutorial->indicator.m_target.Get(), c.arrow ? &c.arrow->gameObject() : nullptr);
        for (engine::ui::OffscreenMarker* m :
             {tutorial->digMarker, tutorial->sellMarker, tutorial->upgradeMarker}) {
            EXPECT_EQ(m->gameObject().activeSelf(), m == c.marker) << m->gameObject().name;
        }
    }
    EXPECT_FALSE(game::DataController::DoneTutorial());
    Report(9); // sold
    EXPECT_TRUE(game::DataController::DoneTutorial());
    EXPECT_TRUE(game::PrefData::DoneTutorial()) << "saved at once";
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(Tutor().canNextStep());
    EXPECT_EQ(rate.shown, 1);
    EXPECT_EQ(analytics.Count("complete_tutorial"), 1);
    EXPECT_EQ(analytics.Count(game::TutorManager::PlayMinutesEvent(
                  "player_tutorial_fake_completed_{0}", engine::Time::time())),
              1);
    // The battery chain is still to come: the manager stays, but takes nothing meanwhile.
    EXPECT_EQ(game::ITutorSteps::Instance, &Tutor());
    Report(10); // the selling popup closing asks for it
    EXPECT_EQ(Tutor().step(), 9);
}

TEST_F(TutorManagerTest, ALowBatteryDuringStepFourRunsTheBatteryChainThenResumesStepFour) {
    MainUpTo(4);
    ASSERT_EQ(Panel().m_currentTutor, 4);
    LowBattery();
    EXPECT_EQ(Tutor().m_cachedStep, 3);
    EXPECT_EQ(Tutor().CurrentStep(), 11) << "step 10 is taken at once";
    EXPECT_EQ(Panel().m_currentTutor, 10);
    EXPECT_EQ(BoxText(), Tr("tutor_go_upgrade"));
    EXPECT_EQ(tutorial->indicator.m_target.Get(), &upgrade->gameObject());
    EXPECT_TRUE(tutorial->upgradeMarker->gameObject().activeSelf());

    Report(11); // at the upgrade table
    EXPECT_FALSE(tutorial->upgradeMarker->gameObject().activeSelf());
    EXPECT_EQ(tutorial->indicator.m_target.Get(), nullptr);
    Report(4); // the main chain's step waits
    EXPECT_EQ(Tutor().CurrentStep(), 12);
    Report(12); // the popup opened
    EXPECT_EQ(BoxText(), Tr("tutor_refill"));
    Report(13); // refilled
    EXPECT_TRUE(game::DataController::DoneEnergy());
    EXPECT_FALSE(game::DataController::DoneTutorial());
    EXPECT_EQ(Tutor().CurrentStep(), 4);
    EXPECT_EQ(Panel().m_currentTutor, 3) << "one lower than when step 4 is reached plainly";
    EXPECT_EQ(BoxText(), Tr("tutor_go_dig"));
    EXPECT_EQ(game::ITutorSteps::Instance, &Tutor());

    // The main chain carries on from there, and a second low battery changes nothing.
    LowBattery();
    EXPECT_EQ(Tutor().CurrentStep(), 4);
    game::ReportTutorStep(4);
    EXPECT_EQ(Tutor().CurrentStep(), 5);
}

// A second low battery restarts the battery chain; wherever it lands, the main chain's place
// survives and the main chain resumes from it once the battery chain is done.
TEST_F(TutorManagerTest, ASecondLowBatteryDuringTheBatteryChainKeepsTheMainStep) {
    for (int interruptedAt : {11, 12}) {
        SCOPED_TRACE("second low battery while step " + std::to_string(interruptedAt) +
                     " is in progress");
        MainUpTo(4);
        LowBattery();
        for (int s = 11; s < interruptedAt; ++s) {
            Report(s);
        }
        ASSERT_EQ(Tutor().CurrentStep(), interruptedAt);
        LowBattery();
        EXPECT_EQ(Tutor().m_cachedStep, 3);
        EXPECT_EQ(Tutor().CurrentStep(), 11) << "the battery chain starts over";
        for (int s : {11, 12, 13}) {
            Report(s);
        }
        EXPECT_TRUE(game::DataController::DoneEnergy());
        EXPECT_EQ(Tutor().CurrentStep(), 4);
        for (int s = 4; s <= 9; ++s) {
            Report(s);
        }
        EXPECT_TRUE(game::DataController::DoneTutorial()) << "the main chain can still end";
        EXPECT_EQ(game::ITutorSteps::Instance, nullptr);
        // Start again from a fresh save for the next case.
        game::DataController::SetDoneTutorial(false);
        game::DataController::SetDoneEnergy(false);
        engine::Destroy(tutorial->root);
        engine::Destroy(Tutor().gameObject());
        engine::Destroy(manager->gameObject());
        engine::Destroy(hud->root);
        Frame();
    }
}

TEST_F(TutorManagerTest, ALowBatteryBeforeTheFirstLookRestartsTheLookHintAfterwards) {
    Started();
    LowBattery();
    EXPECT_FALSE(Panel().tutorRotate->gameObject().activeSelf());
    for (int s : {11, 12, 13}) {
        Report(s);
    }
    EXPECT_EQ(Tutor().CurrentStep(), 1);
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(Panel().tutorRotate->gameObject().activeSelf());
    Report(1);
    EXPECT_EQ(Tutor().CurrentStep(), 1) << "the start lock is on again";
    Run(1.1);
    Report(1);
    EXPECT_EQ(Tutor().CurrentStep(), 2);
}

TEST_F(TutorManagerTest, AfterBothChainsNothingCallsIntoTheManager) {
    MainUpTo(9);
    Report(9);
    LowBattery();
    for (int s : {11, 12, 13}) {
        Report(s);
    }
    EXPECT_TRUE(game::DataController::DoneTutorial());
    EXPECT_TRUE(game::DataController::DoneEnergy());
    EXPECT_EQ(game::TutorManager::Instance, nullptr);
    EXPECT_EQ(game::ITutorSteps::Instance, nullptr);
    EXPECT_EQ(game::IBatteryTutorial::Instance, nullptr);
    EXPECT_EQ(analytics.Count(game::TutorManager::PlayMinutesEvent("player_tutorial_completed_{0}",
                                                                   engine::Time::time())),
              1);
    EXPECT_FALSE(BoxShown());

    // The game's hooks find no tutorial: the bag reaching three logs nothing.
    const std::size_t logged = analytics.events.size();
    hud->panel.ResetBag();
    hud->panel.SetupBag(3);
    game::ReportTutorStep(4);
    LowBattery();
    Run(0.5);
    EXPECT_EQ(analytics.events.size(), logged);
    EXPECT_EQ(Tutor().step(), 13);
}

TEST_F(TutorManagerTest, SavedFlagsDecideWhatRunsAtTheNextStart) {
    struct Case {
        bool doneMain;
        bool doneBattery;
        bool registered;
        bool lookHint;
        int inProgress; // the step CurrentStep reads once the start lock is over
    };
    const Case cases[] = {
        {false, false, true, true, 1},
        // Only the battery chain can still run: no main step is in progress, so nothing that
        // waits on one (a bot, a hint) holds a player who finished it in an earlier game.
        {true, false, true, false, 10},
        {false, true, true, true, 1},
        {true, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.doneMain << c.doneBattery);
        game::DataController::SetDoneTutorial(c.doneMain);
        game::DataController::SetDoneEnergy(c.doneBattery);
        Build(3);
        EXPECT_EQ(game::ITutorSteps::Instance == &Tutor(), c.registered);
        EXPECT_EQ(Panel().tutorRotate->gameObject().activeSelf(), c.lookHint);
        if (c.registered) {
            Run(1.1);
            EXPECT_EQ(Tutor().CurrentStep(), c.inProgress);
            if (c.doneMain) {
                Report(1); // the look step of a chain already done is not taken
                EXPECT_EQ(Tutor().CurrentStep(), c.inProgress);
            }
        }
        engine::Destroy(tutorial->root);
        engine::Destroy(Tutor().gameObject());
        engine::Destroy(manager->gameObject());
        engine::Destroy(hud->root);
        Frame();
        EXPECT_EQ(game::ITutorSteps::Instance, nullptr) << "a destroyed manager leaves";
    }
}

TEST_F(TutorManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsPlace) {
    Build();
    engine::GameObject& extra = scene->CreateObject("Extra");
    extra.AddComponent<game::TutorManager>();
    const engine::Ref<engine::GameObject> alive(&extra);
    Frame();
    EXPECT_EQ(game::TutorManager::Instance, &Tutor());
    EXPECT_EQ(game::ITutorSteps::Instance, &Tutor());
    EXPECT_EQ(alive.Get(), nullptr);
}

TEST_F(TutorManagerTest, TheDesignerSwitchStartsTheBatteryChainRightAway) {
    hud = std::make_unique<game::HudParts>(game::BuildHud(root()));
    manager = &scene->CreateObject("UIManager").AddComponent<game::UIManager>();
    tutorial =
        std::make_unique<game::TutorialParts>(game::BuildTutorial(*scene, root(),
                                                                  {.camera = camera,
                                                                   .digTarget = dig,
                                                                   .sell = sell,
                                                                   .upgrade = upgrade,
                                                                   .uiManager = manager,
                                                                   .energyTutorAtStart = true}));
    Frame();
    Frame();
    EXPECT_EQ(Tutor().CurrentStep(), 11);
    EXPECT_EQ(Tutor().m_cachedStep, 0);
}

// The events' minutes are play minutes: the scaled game clock, which stands still while the
// game is paused, not the real one.
TEST_F(TutorManagerTest, TheCompletionEventsCountMinutesOfTheGameClock) {
    MainUpTo(9);
    engine::Time::SetTimeScale(0.0f);
    Run(150.0); // two and a half real minutes, paused
    engine::Time::SetTimeScale(1.0f);
    ASSERT_LT(engine::Time::time(), 30.0f);
    ASSERT_GT(engine::Time::realtimeSinceStartup() - engine::Time::time(), 140.0f);
    Report(9);
    EXPECT_EQ(analytics.Count("player_tutorial_fake_completed_0"), 1);
    EXPECT_EQ(analytics.Count("player_tutorial_fake_completed_3"), 0);
}

// Rounded to whole minutes, halves to the even number.
TEST(PlayMinutes, RoundsHalvesToEven) {
    struct Case {
        double seconds;
        int minutes;
    };
    for (const Case& c : {Case{0.0, 0}, Case{29.9, 0}, Case{30.0, 0}, Case{90.0, 2}, Case{150.0, 2},
                          Case{210.0, 4}, Case{89.0, 1}, Case{3630.0, 60}}) {
        EXPECT_EQ(game::TutorManager::PlayMinutes(c.seconds), c.minutes) << c.seconds;
    }
    EXPECT_EQ(game::TutorManager::PlayMinutesEvent("player_tutorial_completed_{0}", 150.0),
              "player_tutorial_completed_2");
}

} // namespace
