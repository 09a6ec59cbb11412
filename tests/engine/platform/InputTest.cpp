#include "engine/platform/Input.h"

#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessInput.h"
#include "engine/platform/InputSystem.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using engine::HeadlessInput;
using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

constexpr double DT = 1.0 / 60.0;

// A runtime driving the input system the way the game's frame loop does.
class InputFixture : public ::testing::Test {
protected:
    InputFixture() {
        runtime.scenes().LoadScene({"input", {}});
        runtime.AddSystem(system);
    }
    void Frame() { runtime.Step(DT); }

    engine::Runtime runtime;
    InputSystem system;
    HeadlessInput fake{system};
};

TEST_F(InputFixture, FingerGoesThroughBeganStationaryMovedEnded) {
    fake.TouchDown(77, {100, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 200));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

    Frame(); // nothing happened: the finger rests
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);

    fake.TouchMove(77, {104, 190});
    fake.TouchMove(77, {110, 195});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::MOVED);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(110, 195));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, -5));
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, DT, 1e-6);

    fake.TouchMove(77, {110, 195}); // reported again at the same place: not a move
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

    fake.TouchUp(77);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(110, 195));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, TapWithinOneFrameIsSpreadOverTwoFrames) {
    fake.TouchDown(5, {50, 50});
    fake.TouchUp(5);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A finger's changes within one frame, folded into what the following frames show: the
// latest position wins, no touch or lift is lost, and what waits is a few changes at most.
TEST_F(InputFixture, ChangesOfOneFingerWithinAFrameAreFolded) {
    enum Kind { DOWN, MOVE, UP, CANCEL };
    struct Event {
        Kind kind;
        Vec2 at{0.0f};
    };
    struct Shown {
        TouchPhase phase;
        Vec2 at;
    };
    struct Case {
        const char* name;
        bool startDown; // the finger rests at (0, 0) before the frame
        std::vector<Event> events;
        std::vector<Shown> frames; // then the finger is gone
    };
    const std::vector<Case> cases = {
        {"moves after a touch: it begins where it is now",
         false,
         {{DOWN, {1, 1}}, {MOVE, {2, 2}}, {MOVE, {3, 3}}},
         {{TouchPhase::BEGAN, {3, 3}}, {TouchPhase::STATIONARY, {3, 3}}}},
        {"a tap",
         false,
         {{DOWN, {5, 5}}, {MOVE, {6, 6}}, {UP}},
         {{TouchPhase::BEGAN, {6, 6}}, {TouchPhase::ENDED, {6, 6}}}},
        {"lift and touch again",
         true,
         {{UP}, {DOWN, {4, 4}}, {MOVE, {7, 7}}},
         {{TouchPhase::ENDED, {0, 0}}, {TouchPhase::BEGAN, {7, 7}}}},
        {"three taps: the middle lift and touch become a move",
         false,
         {{DOWN, {1, 0}}, {UP}, {DOWN, {2, 0}}, {UP}, {DOWN, {3, 0}}, {UP}},
         {{TouchPhase::BEGAN, {1, 0}},
          {TouchPhase::ENDED, {1, 0}},
          {TouchPhase::BEGAN, {3, 0}},
          {TouchPhase::ENDED, {3, 0}}}},
        {"lift, taps, and a touch that stays",
         true,
         {{UP}, {DOWN, {1, 0}}, {UP}, {DOWN, {2, 0}}, {UP}, {DOWN, {9, 9}}},
         {{TouchPhase::ENDED, {0, 0}},
          {TouchPhase::BEGAN, {9, 9}},
          {TouchPhase::STATIONARY, {9, 9}}}},
        {"a cancel is kept as a cancel",
         false,
         {{DOWN, {1, 1}}, {CANCEL}, {UP}},
         {{TouchPhase::BEGAN, {1, 1}}, {TouchPhase::CANCELED, {1, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t finger = 40 + (&c - cases.data());
        if (c.startDown) {
            fake.TouchDown(finger, {0, 0});
            Frame();
            ASSERT_EQ(Input::touchCount(), 1);
        }
        for (const Event& e : c.events) {
            switch (e.kind) {
            case DOWN:
                fake.TouchDown(finger, e.at);
                break;
            case MOVE:
                fake.TouchMove(finger, e.at);
                break;
            case UP:
                fake.TouchUp(finger);
                break;
            case CANCEL:
                fake.TouchCancel(finger);
                break;
            }
        }
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            Frame();
            ASSERT_EQ(Input::touchCount(), 1) << "frame " << f;
            EXPECT_EQ(Input::GetTouch(0).phase, c.frames[f].phase) << "frame " << f;
            EXPECT_EQ(Input::GetTouch(0).position, c.frames[f].at) << "frame " << f;
        }
        const TouchPhase last = c.frames.back().phase;
        if (last != TouchPhase::ENDED && last != TouchPhase::CANCELED) {
            fake.TouchUp(finger);
            Frame();
        }
        Frame();
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_EQ(system.heldBackCount(), 0);
    }
}

// A touch screen reporting far faster than the frame rate: each frame shows where the finger
// is now, and nothing piles up however long it goes on.
TEST_F(InputFixture, AFloodedFingerNeverFallsBehind) {
    fake.TouchDown(3, {0, 10});
    Frame();
    float x = 0.0f;
    for (int frame = 0; frame < 2000; ++frame) {
        for (int k = 0; k < 7; ++k) {
            x += 1.0f;
            fake.TouchMove(3, {x, 10});
        }
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        ASSERT_EQ(Input::GetTouch(0).position, Vec2(x, 10)) << "frame " << frame;
        ASSERT_EQ(Input::GetTouch(0).phase, TouchPhase::MOVED);
        ASSERT_EQ(Input::GetTouch(0).deltaPosition, Vec2(7, 0));
        ASSERT_EQ(system.heldBackCount(), 0);
    }
    fake.TouchUp(3);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
}

// Taps and key presses faster than frames: what waits stays bounded, every frame shows a
// sensible next phase, and once the storm stops the finger and the key settle within a few
// frames in the state the last events left.
TEST_F(InputFixture, TapsAndPressesFasterThanFramesStayBounded) {
    std::optional<TouchPhase> previous;
    auto check = [&](int frame) {
        ASSERT_LE(Input::touchCount(), 1);
        const std::optional<TouchPhase> now =
            Input::touchCount() == 1 ? std::optional(Input::GetTouch(0).phase) : std::nullopt;
        const bool wasDown =
            previous && *previous != TouchPhase::ENDED && *previous != TouchPhase::CANCELED;
        if (now == TouchPhase::BEGAN) {
            ASSERT_FALSE(wasDown) << "frame " << frame;
        } else if (now) {
            ASSERT_TRUE(wasDown) << "frame " << frame;
        }
        previous = now;
        ASSERT_LE(system.heldBackCount(), 3 + 2) << "frame " << frame;
    };
    for (int frame = 0; frame < 3000; ++frame) {
        for (int k = 0; k < 3; ++k) {
            fake.TouchDown(8, {static_cast<float>(k), 0});
            fake.TouchMove(8, {static_cast<float>(k), 1});
            fake.TouchUp(8);
            fake.KeyDown(KeyCode::E);
            fake.KeyUp(KeyCode::E);
        }
        Frame();
        check(frame);
    }
    // The storm's last events left the finger lifted and the key up.
    int settled = 0;
    while ((Input::touchCount() != 0 || Input::GetKey(KeyCode::E) || system.heldBackCount() != 0) &&
           settled < 10) {
        Frame();
        check(3000 + settled);
        ++settled;
    }
    EXPECT_LE(settled, 3);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

TEST_F(InputFixture, FingerIdsAreLowestFreeAndReused) {
    fake.TouchDown(1000, {10, 10});
    Frame();
    fake.TouchDown(2000, {20, 20});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::BEGAN);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);

    fake.TouchUp(1000);
    Frame(); // finger 0 ended, still reported
    fake.TouchDown(3000, {30, 30});
    Frame(); // finger 0's number is free again
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(30, 30));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(20, 20));
}

TEST_F(InputFixture, LosingFocusCancelsTouchesAndReleasesKeys) {
    fake.TouchDown(1, {10, 10});
    fake.KeyDown(KeyCode::W);
    Frame();
    fake.LoseFocus();
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::CANCELED);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, KeysReportDownHeldAndUpInTheRightFrames) {
    fake.KeyDown(KeyCode::SPACE);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::SPACE));
    EXPECT_TRUE(Input::GetKey(KeyCode::SPACE));
    EXPECT_TRUE(Input::anyKeyDown());
    fake.KeyDown(KeyCode::SPACE); // key repeat from the system
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::SPACE));
    EXPECT_TRUE(Input::GetKey(KeyCode::SPACE));
    fake.KeyUp(KeyCode::SPACE);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::SPACE));
    EXPECT_FALSE(Input::GetKey(KeyCode::SPACE));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::SPACE));

    // A press and release faster than a frame still shows both.
    fake.KeyDown(KeyCode::G);
    fake.KeyUp(KeyCode::G);
    fake.KeyDown(KeyCode::G);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::G));
    EXPECT_FALSE(Input::GetKey(KeyCode::G));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
}

TEST_F(InputFixture, RawAxesFollowTheMovementKeys) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal;
        float vertical;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::LEFT_ARROW}, -1, 0},
        {{KeyCode::RIGHT_ARROW, KeyCode::D}, 1, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::S, KeyCode::D}, 1, -1},
        {{KeyCode::UP_ARROW, KeyCode::DOWN_ARROW}, 0, 0},
        {{KeyCode::DOWN_ARROW, KeyCode::A}, -1, -1},
    };
    std::vector<KeyCode> down;
    for (const Case& c : cases) {
        for (KeyCode k : down) {
            fake.KeyUp(k);
        }
        for (KeyCode k : c.held) {
            fake.KeyDown(k);
        }
        down = c.held;
        Frame();
        Frame(); // releases of the previous case may have been held back a frame
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << "case " << (&c - cases.data());
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << "case " << (&c - cases.data());
    }
}

TEST_F(InputFixture, MouseAxesAreTheFramesMotion) {
    fake.MouseMoveTo({100, 100});
    Frame();
    fake.MouseMoveTo({130, 80});
    fake.MouseMoveTo({150, 90});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 5.0f);  // 50 px
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.0f); // -10 px
    EXPECT_EQ(Input::mousePosition(), Vec2(150, 90));
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);

    // A locked cursor reports motion without moving.
    fake.MouseMoveBy({-20, 30});
    fake.MouseWheel(2);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), -2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse ScrollWheel"), 2.0f);
    EXPECT_EQ(Input::mousePosition(), Vec2(150, 90));
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f); // unknown axes read 0
}

TEST_F(InputFixture, LeftMouseButtonActsAsOneFinger) {
    fake.MouseMoveTo({300, 400});
    fake.MouseButtonDown(engine::MOUSE_LEFT);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(engine::MOUSE_LEFT));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(300, 400));

    fake.MouseMoveTo({320, 400});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::MOVED);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);

    fake.MouseButtonUp(engine::MOUSE_LEFT);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(engine::MOUSE_LEFT));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Other buttons are no finger.
    fake.MouseButtonDown(engine::MOUSE_RIGHT);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(engine::MOUSE_RIGHT));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, MouseIsNoFingerWhileARealFingerIsDownOrWhenSwitchedOff) {
    fake.TouchDown(9, {10, 10});
    Frame();
    fake.MouseButtonDown(engine::MOUSE_LEFT);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(engine::MOUSE_LEFT));
    EXPECT_EQ(Input::touchCount(), 1);
    fake.MouseButtonUp(engine::MOUSE_LEFT);
    fake.TouchUp(9);
    Frame();
    Frame();
    ASSERT_EQ(Input::touchCount(), 0);

    Input::SetSimulateTouchWithMouse(false);
    fake.MouseButtonDown(engine::MOUSE_LEFT);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(engine::MOUSE_LEFT));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, TypedTextLastsOneFrame) {
    fake.Type("Grüße, 你好, and a longer line than one event holds");
    Frame();
    EXPECT_EQ(Input::inputString(), "Grüße, 你好, and a longer line than one event holds");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST(InputWithoutSystem, ReadsIdle) {
    ASSERT_EQ(InputSystem::Current(), nullptr);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

} // namespace
