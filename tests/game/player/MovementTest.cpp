// Movement with the real character controller: landings and fall damage, the stick and
// keyboard, look limits and the look finger, jumps, the jetpack's battery draw, walking
// feedback and the tutorial milestones.
#include "MovementFixture.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace playertest {
namespace {

using engine::Vec2;
using engine::Vec3;

// These tests drive the real controller frame by frame through injected keys, mouse and touches,
// or through direct calls on the movement. They then read the result from the controller, the
// recorded sounds, the battery and health, or the tutor's reports. A test that uses the keyboard
// switches platform first, because a new player starts in touch mode.
class MovementTest : public MovementFixture {
protected:
    // Maps the Euler angle into -180 to 180, so a camera stored at 271 degrees reads as -89 and
    // can be compared with the signed limits.
    [[nodiscard]] float Pitch() const {
        const float x = movement->m_camera->localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    // Not wrapped: the tests compare it with a start angle plus a small turn, so they have to stay
    // clear of the 0/360 seam.
    [[nodiscard]] float Yaw() const { return movement->m_orientation->localEulerAngles().y; }
    // Leaves out y, so falling and the controller's grounding do not count as walking speed.
    [[nodiscard]] float HorizontalSpeed() const {
        return glm::length(Vec2{controller->velocity().x, controller->velocity().z});
    }
};

// The two cases sit on either side of the 6 m/s sound limit. The step of 1/64 s makes the gravity
// step 8/64 = 0.125, which a float holds exactly, so -5.875 - 0.125 gives exactly -6.0 and the
// limit case does not hang on rounding.
struct LandingCase {
    float fallFloor; // the designer's fall-speed floor; with gravity 8 at 1/64 s the landing speed
                     // is floor - 0.125
    float landingSpeed;
    int fallSounds;
};

TEST_F(MovementTest,
       OnlyLandingsAtSixMetresASecondOrFasterPlayTheFallSoundButAllReachTheDamageRule) {
    const LandingCase cases[] = {
        {-5.775f, -5.9f, 0},
        {-5.875f, -6.0f, 1},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "landing at " << c.landingSpeed);
        MakePlayer({0.0f, 12.0f, 0.0f}, {.gravity = 8.0f, .maxFallSpeed = c.fallFloor});
        // With a slot of 5 m/s, neither 5.9 nor 6.0 reaches a second slot, so both cases cost the
        // same 10 points and only the sound tells them apart.
        health->m_damageScale = 2;
        health->m_damageSlot = 5;
        sounds->shots.clear();
        float lastFallSpeed = 0.0f;
        // The bound only stops a player who never lands: 400 steps are 6.25 s, while 12 m at about
        // 6 m/s takes under 3 s.
        for (int i = 0; i < 400 && !controller->isGrounded(); ++i) {
            // Read before the step, because the step that touches the floor changes the velocity.
            // After the loop this still holds the speed just before contact.
            lastFallSpeed = controller->velocity().y;
            StepBy(1.0 / 64.0);
        }
        ASSERT_TRUE(controller->isGrounded());
        EXPECT_NEAR(lastFallSpeed, c.landingSpeed, 1e-4f);
        EXPECT_FLOAT_EQ(health->m_currentValue, 100.0f); // the landing is noticed the frame after
        StepBy(1.0 / 64.0);
        EXPECT_EQ(sounds->Count("m_fall"), c.fallSounds);
        EXPECT_FLOAT_EQ(health->m_currentValue, 90.0f); // one slot of 5 m/s at scale 2
        // A further frame on the ground shows that the damage belongs to the moment of landing,
        // not to standing there.
        StepBy(1.0 / 64.0);
        EXPECT_FLOAT_EQ(health->m_currentValue, 90.0f) << "one landing, one charge";
        engine::Destroy(movement->gameObject());
        Frame();
    }
}

// Drag is zero, so speed grows by acceleration alone. Twelve frames at 10 m/s² give 2 m/s with
// either deflection; if the deflection scaled the acceleration, half a stick would give only 1
// m/s.
TEST_F(MovementTest, HalfStickDeflectionAcceleratesLikeFullDeflectionUpToTheSpeedCap) {
    engine::ui::Joystick& stick =
        engine::ui::CreateJoystick(root(), "Joystick",
                                   engine::ui::RectSettings::At(engine::ui::Anchor::BOTTOM_LEFT,
                                                                {0.0f, 0.0f}, {500.0f, 600.0f}),
                                   {.settings = {.mode = engine::ui::JoystickMode::FIXED}});
    Frame(); // lays the stick out
    engine::ui::RectTransform& ring = *stick.background;
    const Vec2 centre = ring.rect().center();
    // Half the ring's shorter side is taken as full deflection, so the finger position below can
    // be given as a fraction of it.
    const float radius = 0.5f * std::min(ring.size().x, ring.size().y);
    std::vector<float> speeds;
    for (float deflection : {0.5f, 1.0f}) {
        MakePlayer({0.0f, 0.05f, 0.0f}, {.acceleration = 10.0f, .maxSpeed = 4.0f, .drag = 0.0f});
        movement->m_joyStick = &stick;
        Settle();
        // The press goes straight to the stick and not through the input system, so the movement
        // has no touch that it could take for a look finger.
        stick.OnPointerDown(
            {.fingerId = 3,
             .position = ring.LocalToScreen(centre + Vec2{0.0f, deflection * radius})});
        // Confirms that the stick really reports the half or full deflection; otherwise equal
        // speeds would prove nothing.
        ASSERT_NEAR(stick.vertical(), deflection, 1e-3f);
        Frames(12);
        // Has to be sampled before the cap. At 10 m/s² the 4 m/s limit is reached after 24 frames,
        // and from then on both deflections would read the same whatever the acceleration.
        speeds.push_back(HorizontalSpeed());
        Frames(60);
        EXPECT_NEAR(HorizontalSpeed(), 4.0f, 1e-3f) << "capped";
        EXPECT_GT(controller->transform().position().z, 1.0f) << "forward is +z";
        // The stick outlives the player of each round, so the finger is lifted here to let the
        // next round start from a centred stick.
        stick.OnPointerUp({.fingerId = 3});
        engine::Destroy(movement->gameObject());
        Frame();
    }
    EXPECT_NEAR(speeds[0], 2.0f, 1e-3f); // 10 m/s² for 12 frames
    EXPECT_NEAR(speeds[0], speeds[1], 1e-3f);
}

TEST_F(MovementTest, DragSlowsAWalkerToAStopOnceTheInputEnds) {
    MakePlayer({0.0f, 0.05f, 0.0f}, {.acceleration = 30.0f, .maxSpeed = 5.0f, .drag = 6.0f});
    movement->SwitchPlatform();
    Settle();
    fake.KeyDown(engine::KeyCode::D);
    Frames(40);
    // The walker must first be clearly moving, or the low speed at the end could also come from
    // keys that never worked.
    EXPECT_GT(controller->transform().position().x, 1.0f);
    EXPECT_GT(HorizontalSpeed(), 3.0f);
    fake.KeyUp(engine::KeyCode::D);
    Frames(90);
    EXPECT_LT(HorizontalSpeed(), 0.05f);
}

TEST_F(MovementTest, PitchStopsAtEightyNineDegreesEitherWay) {
    MakePlayer({0.0f, 0.05f, 0.0f}, {.lookSpeed = 0.5f});
    struct Case {
        float dy;
        float pitch;
    };
    // Each case continues from the pitch the last one left. The first drag asks for 2000 degrees
    // and is held at -89; the next, -50 at 0.5, adds 25 and gives -64, which shows that the excess
    // was not stored. The last drag would turn 0.025 degrees, more than the tolerance of 0.01, so
    // the test expects so small a drag to be ignored.
    for (const Case c : {Case{+4000.0f, -89.0f}, Case{-50.0f, -64.0f}, Case{-4000.0f, 89.0f},
                         Case{0.05f, 89.0f}}) {
        movement->Look({0.0f, c.dy});
        EXPECT_NEAR(Pitch(), c.pitch, 1e-2f) << "after a drag of " << c.dy;
    }
    movement->Look({30.0f, 0.0f});
    EXPECT_NEAR(Yaw(), 15.0f, 1e-2f);
}

TEST_F(MovementTest, OnlyTheFirstFingerThatStartsOnTheRightHalfAwayFromTheUiLooks) {
    // A button on the right half: touches that start on it never steer.
    engine::ui::Image& button =
        engine::ui::CreateImage(root(), "Button",
                                engine::ui::RectSettings::At(engine::ui::Anchor::BOTTOM_RIGHT,
                                                             {0.0f, 0.0f}, {300.0f, 300.0f}));
    MakePlayer({0.0f, 0.05f, 0.0f}, {.lookSpeed = 1.0f});
    Settle();
    const float yaw0 = Yaw();

    fake.TouchDown(10, {200.0f, 300.0f}); // left half: the joystick's side
    Frame();
    fake.TouchMove(10, {260.0f, 300.0f});
    Frame();
    EXPECT_NEAR(Yaw(), yaw0, 1e-3f);
    EXPECT_EQ(movement->m_currentTouch, -1);

    fake.TouchDown(11, {700.0f, 400.0f}); // the look finger
    Frame();
    // The id is kept as reported rather than compared with the injected 11; the test only relies
    // on -1 meaning that no finger looks.
    const int lookFinger = movement->m_currentTouch;
    ASSERT_GE(lookFinger, 0);
    fake.TouchDown(12, {800.0f, 400.0f}); // a second finger on the right half
    Frame();
    EXPECT_EQ(movement->m_currentTouch, lookFinger);
    fake.TouchMove(12, {900.0f, 400.0f});
    Frame();
    EXPECT_NEAR(Yaw(), yaw0, 1e-3f) << "the second finger does not steer";
    fake.TouchMove(11, {720.0f, 400.0f});
    Frame();
    EXPECT_NEAR(Yaw(), yaw0 + 20.0f, 1e-2f);

    fake.TouchUp(11);
    Frame();
    EXPECT_EQ(movement->m_currentTouch, -1);
    // A finger can become the look finger only when its touch begins. This one began while another
    // was looking, so it stays without effect even after that one has gone.
    fake.TouchMove(12, {950.0f, 400.0f}); // still down, but it began while another looked
    Frame();
    EXPECT_NEAR(Yaw(), yaw0 + 20.0f, 1e-2f);
    // Every earlier finger is lifted before the button is tried, so the new touch is the only
    // candidate.
    fake.TouchUp(12);
    fake.TouchUp(10);
    Frames(2);

    // The UI system sees the same finger over the button (the window hands both the touch).
    const Vec2 onButton = CentreOf(button.gameObject());
    // Makes sure the refusal below comes from the button and not from the point lying on the left
    // half.
    ASSERT_GT(onButton.x, SCREEN_W / 2.0f);
    fake.TouchDown(13, onButton);
    Press(onButton, 0);
    EXPECT_EQ(movement->m_currentTouch, -1);
}

// A drag cut off by the window losing focus: the next finger steers from where it lands,
// not from where the cancelled one began.
TEST_F(MovementTest, ACancelledLookFingerIsReleased) {
    MakePlayer({0.0f, 0.05f, 0.0f}, {.lookSpeed = 1.0f});
    Settle();
    const float yaw0 = Yaw();
    fake.TouchDown(11, {700.0f, 400.0f});
    Frame();
    ASSERT_GE(movement->m_currentTouch, 0);
    fake.TouchCancel(11);
    Frame();
    EXPECT_EQ(movement->m_currentTouch, -1);
    Frame();
    fake.TouchDown(14, {900.0f, 400.0f});
    Frame();
    EXPECT_GE(movement->m_currentTouch, 0);
    // Ten pixels from the landing point at 900 give 10 degrees at look speed 1. Measured from the
    // cancelled finger's 700, the turn would be 210.
    fake.TouchMove(14, {910.0f, 400.0f});
    Frame();
    EXPECT_NEAR(Yaw(), yaw0 + 10.0f, 1e-2f);
}

TEST_F(MovementTest, TheLookAreaFollowsAWindowResize) {
    MakePlayer({0.0f, 0.05f, 0.0f}, {.lookSpeed = 1.0f});
    Settle();
    // Twice as wide: x = 1500 is on the right half now, past the old screen's edge.
    engine::Screen::Set(2 * SCREEN_W, SCREEN_H, engine::Screen::DEFAULT_DPI);
    // The screen and the UI each hold their own size, so both are changed, as in the fixture's
    // constructor. The halves now meet at x = 1000 instead of 500.
    ui.SetScreenSize({2.0f * SCREEN_W, static_cast<float>(SCREEN_H)});
    fake.TouchDown(11, {1500.0f, 300.0f});
    Frame();
    EXPECT_GE(movement->m_currentTouch, 0);
    fake.TouchUp(11);
    Frame();
    // And x = 800, on the old right half, is the left half (the joystick's) now.
    fake.TouchDown(12, {800.0f, 300.0f});
    Frame();
    EXPECT_EQ(movement->m_currentTouch, -1);
}

TEST_F(MovementTest, TabSwitchesToKeyboardAndACapturedMouseThatEscapeReleases) {
    MakePlayer({0.0f, 0.05f, 0.0f}, {.lookSpeed = 1.0f, .mouseLookScale = 2.0f});
    // Turned away from the default facing, so that walking along the facing shows up in x and
    // walking along the world's z axis would be caught.
    movement->m_orientation->SetLocalEulerAngles({0.0f, 90.0f, 0.0f}); // facing +x
    Settle();
    fake.KeyDown(engine::KeyCode::TAB);
    Frame();
    fake.KeyUp(engine::KeyCode::TAB);
    EXPECT_FALSE(movement->m_useMobile);
    EXPECT_TRUE(engine::Input::cursorLocked());
    EXPECT_FALSE(input.settings().simulateTouchWithMouse) << "the mouse is no finger now";

    fake.KeyDown(engine::KeyCode::W);
    Frames(30);
    fake.KeyUp(engine::KeyCode::W);
    const Vec3 p = controller->transform().position();
    EXPECT_GT(p.x, 1.0f) << "W walks along the facing";
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);

    struct Step {
        engine::KeyCode key; // pressed first (NONE: no key)
        bool button;
        float
            turn; // expected yaw change for 100 pixels of mouse motion ("Mouse X" 10, scaled by 2)
    };
    // The order matters, since the cursor state carries over: the first step needs the capture
    // made by Tab, and the third relies on Escape having released it. The turn of 20 is 10 x 2 at
    // a look speed of 1.
    const Step steps[] = {
        {engine::KeyCode::NONE, false, 20.0f},  // captured: the mouse looks freely
        {engine::KeyCode::ESCAPE, false, 0.0f}, // released: no button, no look
        {engine::KeyCode::NONE, true, 20.0f},   // released, dragging with the left button
    };
    for (const Step& st : steps) {
        if (st.key != engine::KeyCode::NONE) {
            fake.KeyDown(st.key);
            // The key gets a frame of its own, so the cursor is already released when the mouse
            // moves.
            Frame();
            fake.KeyUp(st.key);
        }
        if (st.button) {
            fake.MouseButtonDown(0);
        }
        // Taken after the key and button handling, so only the motion of the next frame is
        // measured.
        const float yaw0 = Yaw();
        fake.MouseMoveBy({100.0f, 0.0f});
        Frame();
        EXPECT_NEAR(Yaw(), yaw0 + st.turn, 1e-2f);
        if (st.button) {
            fake.MouseButtonUp(0);
            Frame();
        }
    }
    EXPECT_FALSE(engine::Input::cursorLocked());
    fake.KeyDown(engine::KeyCode::TAB);
    Frame();
    EXPECT_TRUE(movement->m_useMobile);
    EXPECT_FALSE(engine::Input::cursorLocked());
    EXPECT_TRUE(input.settings().simulateTouchWithMouse);

    // With the window switching modes itself, Tab is its key alone.
    movement->m_modeKeys = false;
    // Tab is still held from the switch above. It is released for a frame so that the next press
    // is a new one; a key that merely stays down would leave the mode alone anyway.
    fake.KeyUp(engine::KeyCode::TAB);
    Frame();
    fake.KeyDown(engine::KeyCode::TAB);
    Frame();
    EXPECT_TRUE(movement->m_useMobile);
}

TEST_F(MovementTest, InKeyboardModeSpaceJumpsAndJSwitchesTheJetpack) {
    MakePlayer({0.0f, 0.05f, 0.0f});
    movement->SwitchPlatform();
    Settle();
    fake.KeyDown(engine::KeyCode::SPACE);
    // Space stays down for two frames, yet one jump sound is expected: holding the key does not
    // repeat the jump.
    Frames(2);
    fake.KeyUp(engine::KeyCode::SPACE);
    EXPECT_EQ(sounds->Count("m_jump"), 1);
    fake.KeyDown(engine::KeyCode::J);
    Frame();
    fake.KeyUp(engine::KeyCode::J);
    EXPECT_TRUE(movement->m_isJetpacking);
    // A frame with J up separates the two presses, so the second counts as a new press and
    // switches the jetpack off.
    Frame();
    fake.KeyDown(engine::KeyCode::J);
    Frame();
    EXPECT_FALSE(movement->m_isJetpacking);
}

TEST_F(MovementTest, TheJetpackDrawsBatteryOnlyWhileBelowItsTopSpeed) {
    MakePlayer({0.0f, 0.05f, 0.0f}, {.jumpSpeed = 12.0f,
                                     .jetpackForce = 30.0f,
                                     .maxJetpackSpeed = 3.0f,
                                     .jetpackEnergyConsumption = 0.5f});
    Settle();
    movement->Jump();
    Frame(); // leaves the ground at 12 m/s
    movement->Jetpack(true);
    int framesAboveTop = 0;
    // 20/60 is the speed that the default gravity takes off per frame, so this bound has to follow
    // that setting. From 12 m/s the climb loses a third of a metre per second each frame and stays
    // above 3 for well over the ten frames required below.
    while (controller->velocity().y - 20.0f / 60.0f >
           3.0f) { // next frame still above the top speed
        const float before = energy->m_currentValue;
        Frame();
        EXPECT_FLOAT_EQ(energy->m_currentValue, before) << "frame " << framesAboveTop;
        ++framesAboveTop;
    }
    EXPECT_GT(framesAboveTop, 10);
    // The loop ends just before gravity would bring the speed down to the limit, so each of the
    // next ten frames thrusts and pays 0.5, 5 points in all.
    const float before = energy->m_currentValue;
    Frames(10);
    EXPECT_FLOAT_EQ(energy->m_currentValue, before - 10 * 0.5f) << "per frame, not per second";
    EXPECT_NEAR(controller->velocity().y, 3.0f, 1e-3f);
}

TEST_F(MovementTest, AnEmptyBatteryRefusesThrustWithAWarning) {
    MakePlayer({0.0f, 0.05f, 0.0f});
    Settle();
    energy->m_currentValue = 0.0f;
    movement->Jetpack(true);
    Frames(30);
    EXPECT_FLOAT_EQ(energy->m_currentValue, 0.0f);
    EXPECT_GE(NoticesShowing("Battery Empty"), 1);
    // The refused frame still thrusts, so the character hovers instead of standing.
    EXPECT_GT(controller->transform().position().y, 0.02f);
}

TEST_F(MovementTest, WalkingStartsAndStopsTheFootstepLoop) {
    MakePlayer({0.0f, 0.05f, 0.0f});
    movement->SwitchPlatform();
    Settle();
    EXPECT_EQ(sounds->LoopSourceOf(sounds->m_footstep), nullptr);
    fake.KeyDown(engine::KeyCode::A);
    Frames(2);
    // The flag and the sound loop are checked together in both directions, since the loop has to
    // start and stop with the walking state.
    EXPECT_TRUE(movement->m_moveCache);
    EXPECT_NE(sounds->LoopSourceOf(sounds->m_footstep), nullptr);
    fake.KeyUp(engine::KeyCode::A);
    Frames(2);
    EXPECT_FALSE(movement->m_moveCache);
    EXPECT_EQ(sounds->LoopSourceOf(sounds->m_footstep), nullptr);
}

struct MilestoneCase {
    int step;
    float destinationDistance; // negative: no destination
    bool walk;
    bool reported;
};

TEST_F(MovementTest, TutorialMilestonesAreReportedForTheStepInProgress) {
    // The pairs 1.4/1.6 and 3.9/4.1 enclose the reach of steps 3 and 7 from both sides. Step 2
    // depends on walking instead, and step 11 without a destination must stay silent.
    const MilestoneCase cases[] = {
        {2, -1.0f, false, false}, {2, -1.0f, true, true},
        {3, 1.4f, false, true},   {3, 1.6f, false, false},
        {7, 3.9f, false, true},   {7, 4.1f, false, false},
        {11, 3.0f, false, true},  {11, -1.0f, false, false},
        {5, 0.5f, true, false}, // no milestone in movement for other steps
    };
    engine::GameObject& destination = scene->CreateObject("Destination");
    MakePlayer({0.0f, 0.05f, 0.0f});
    movement->SwitchPlatform();
    Settle();
    for (const MilestoneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " at " << c.destinationDistance);
        const Vec3 at = controller->transform().position();
        // The destination is placed relative to where the player stands now, as the walking cases
        // move it. If the 5 m of height counted, no distance in the table would be in reach.
        destination.transform().SetPosition(
            at + Vec3{c.destinationDistance, 5.0f, 0.0f}); // height ignored
        movement->m_currentDes = c.destinationDistance >= 0.0f ? &destination : nullptr;
        UseTutor(c.step);
        tutor.reported.clear();
        if (c.walk) {
            fake.KeyDown(engine::KeyCode::S);
        }
        Frame();
        if (c.walk) {
            fake.KeyUp(engine::KeyCode::S);
        }
        // Leaves half a second for a report to arrive, and for a walker to slow down before the
        // next case measures its position.
        Frames(30);
        // Looks for the step anywhere in the list, so a milestone reported on several frames still
        // passes.
        const bool reported =
            std::find(tutor.reported.begin(), tutor.reported.end(), c.step) != tutor.reported.end();
        EXPECT_EQ(reported, c.reported);
    }
}

} // namespace
} // namespace playertest
