// The tutorial in the real game scene, headless, driven by injected keys and mouse: the
// scene builder's objects with the tutorial added the way the scene builder is to add it.
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HeadlessInput.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OffscreenMarker.h"
#include "engine/ui/UiSystem.h"
#include "game/model/ITutorSteps.h"
#include "game/player/CharacterMovement.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/StartupScene.h"
#include "game/tutorial/IndicatorScript.h"
#include "game/tutorial/PanelTutorial.h"
#include "game/tutorial/TutorManager.h"
#include "game/tutorial/TutorialBuilder.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Loads the real scene data, runs the startup scene until the game scene it carries is active,
// then feeds keys and mouse moves frame by frame and reads the tutorial's step and objects. The
// fixture registers the UI, audio and input systems with the session's runtime, and Start has to
// come before UntilTutorial because it fills in the services and begins the load. The shared state
// is made: the scene builder writes into it during the load, and the test takes the movement, the
// UI manager and the tutorial from it.
constexpr double STEP = 1.0 / 60.0;

engine::ui::UiSystemSettings NoFonts() {
    engine::ui::UiSystemSettings s;
    s.loadFonts = false;
    return s;
}

class TutorialGameTest : public ::testing::Test {
protected:
    // A failed load records a failure but does not stop the constructor, so value_or leaves empty
    // scene data for the rest of the setup to work on.
    TutorialGameTest() {
        std::string error;
        auto loaded = game::GameSceneData::Load("data", error);
        EXPECT_TRUE(loaded) << error;
        data = loaded.value_or(game::GameSceneData{});
        engine::PhysicsLayers::SetActive(data.physicsLayers);
        runtime().AddSystem(ui);
        runtime().AddSystem(audio);
        runtime().AddSystem(input);
    }
    // Undoes the setup by hand because member order alone would not do it: input is declared after
    // session and so dies before it, while the runtime would still hold it. The active physics
    // layers are global, so the defaults go back for the next test.
    ~TutorialGameTest() override {
        physics.reset();
        runtime().RemoveSystem(input);
        runtime().RemoveSystem(audio);
        runtime().RemoveSystem(ui);
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    }
    engine::Runtime& runtime() { return session.runtime(); }

    void Start() {
        services.jobs = &session.jobs();
        services.save = &session.store();
        engine::SceneDefinition game = game::GameScene(data, services, &made);
        runtime().scenes().LoadScene(game::StartupScene(std::move(game), {}, &startup));
    }
    void Frames(int n) { testsupport::StepFrames(session, n, STEP); }
    // Waits in two stages of at most 400 frames, about 6.7 seconds each at 60 Hz. The results of
    // the waits are not enough alone, so the return checks the pointer again and needs the scene
    // to be active too.
    bool UntilTutorial() {
        testsupport::StepUntil(session, 400, STEP, [&] { return tutorial != nullptr; });
        // Built while the scene loads under the loading screen; it wakes on activation.
        const bool active = testsupport::StepUntil(
            session, 400, STEP, [&] { return runtime().scenes().activeScene().name() == "Game"; });
        return tutorial != nullptr && active;
    }
    // A short mouse look to the right, as a desktop player drags the view.
    void LookRight() {
        fake.MouseMoveBy({40.0f, 0.0f});
        Frames(1);
    }

    game::GameSceneData data;
    engine::ui::UiSystem ui{NoFonts()};
    engine::AudioSystem audio{engine::AudioSettings{.silent = true}};
    game::GameSession session{{}};
    std::unique_ptr<engine::PhysicsWorld> physics =
        std::make_unique<engine::PhysicsWorld>(session.runtime());
    engine::InputSystem input;
    engine::HeadlessInput fake{input};
    game::GameSceneServices services;
    game::GameSceneObjects made;
    game::StartupObjects startup;
    // A reference to the slot inside made, so it starts out null and becomes valid when the
    // builder fills the slot, with no assignment here.
    std::shared_ptr<game::TutorialParts>& tutorial = made.tutorial; // the scene builds it last
};

TEST_F(TutorialGameTest, LookingAndWalkingInTheGameCompleteTheFirstStepsAfterTheFirstSecond) {
    Start();
    ASSERT_TRUE(UntilTutorial());
    ASSERT_NE(made.movement, nullptr);
    made.movement->SetUseMobile(false); // keyboard and mouse
    Frames(2);
    ASSERT_EQ(game::ITutorSteps::Instance, &tutorial->manager);
    EXPECT_EQ(made.uiManager->panelTutor, &tutorial->panel);

    // Only a few frames have passed since activation, so this look falls inside the first second
    // and must leave the step at 1.
    LookRight();
    EXPECT_EQ(tutorial->manager.CurrentStep(), 1) << "a look in the first second";
    // 70 frames are about 1.17 seconds, enough to pass the first second whatever the frames before
    // it added.
    Frames(70);
    LookRight();
    EXPECT_EQ(tutorial->manager.CurrentStep(), 2);
    EXPECT_TRUE(tutorial->panel.tutorMove->gameObject().activeSelf());

    // W is held for 5 frames, about 0.08 seconds, so the walk spans several updates before the
    // step is read.
    fake.KeyDown(engine::KeyCode::W);
    Frames(5);
    fake.KeyUp(engine::KeyCode::W);
    Frames(1);
    EXPECT_EQ(tutorial->manager.CurrentStep(), 3);
    // Sent to the digging spot: the movement's destination, the arrow and its marker.
    EXPECT_EQ(made.movement->m_currentDes.Get(), made.firstDigMarker);
    EXPECT_EQ(tutorial->indicator.m_target.Get(), made.firstDigMarker);
    EXPECT_TRUE(tutorial->digMarker->gameObject().activeSelf());
    EXPECT_TRUE(tutorial->panel.box()->activeSelf());
}

} // namespace
