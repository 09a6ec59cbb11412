/*
 * Checks on which frame a routine resumes after each kind of wait, and what stops it. The tests
 * start coroutines on a behaviour, step the engine a counted number of frames, and read back the
 * step counter and the frame recorded on resuming. Each test on an active object steps one frame
 * before starting a routine, so counts run from inside the loop. The expected counts rest on the
 * fixture advancing a sixtieth of a second per frame.
 */
#include "CoreFixture.h"

using namespace coretest;
using engine::Routine;
namespace Wait = engine::Wait;

namespace {

class Waiter : public engine::Behaviour {
public:
    // -1 stands for not resumed yet, a value no real frame count takes.
    long resumedFrame = -1;
    float resumedTime = -1.0f;
    int steps = 0;

    Routine GameWait(float s) {
        co_await Wait::Seconds(s);
        Mark();
    }
    Routine RealWait(float s) {
        co_await Wait::RealSeconds(s);
        Mark();
    }
    // Has no end of its own, so the tests that use it rely on it being stopped from outside.
    Routine Counter() {
        while (true) {
            ++steps;
            co_await Wait::NextFrame();
        }
    }
    Routine Child() {
        co_await Wait::Seconds(0.5f);
        ++steps;
    }
    Routine Parent() {
        co_await Child();
        co_await Child();
        Mark();
    }
    Routine UntilFlag() {
        // The predicate reads the flag through `this`, so a change made between frames is seen.
        co_await Wait::Until([this] { return flag; });
        Mark();
    }
    bool flag = false;

private:
    void Mark() {
        resumedFrame = engine::Time::frameCount();
        resumedTime = engine::Time::time();
    }
};

} // namespace

struct WaitCase {
    const char* name;
    bool realTime;
    float timeScale;
    int framesToResume; // -1: must not resume within 200 frames
};

class RoutineTiming : public CoreFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineTiming, OneSecondWaitResumesOnTheRightFrame) {
    const WaitCase c = GetParam();
    auto& w = scene->CreateObject("w").AddComponent<Waiter>();
    Frames(1); // start frame 0 is over; the routine begins during frame 1
    engine::Time::SetTimeScale(c.timeScale);
    const long startFrame = engine::Time::frameCount();
    w.StartRoutine(c.realTime ? w.RealWait(1.0f) : w.GameWait(1.0f));
    // 200 frames outlast the slowest case, 120, and give the paused one time to go wrong.
    Frames(200);
    if (c.framesToResume < 0) {
        EXPECT_EQ(w.resumedFrame, -1);
    } else {
        EXPECT_EQ(w.resumedFrame - startFrame, c.framesToResume);
    }
}

// At half speed 60 frames add only 0.5 s of game time, so one second takes 120; real waits take 60
// at any scale, and game time at scale 0 never gets there.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineTiming,
                         ::testing::Values(WaitCase{"game", false, 1.0f, 60},
                                           WaitCase{"real", true, 1.0f, 60},
                                           WaitCase{"game_half_speed", false, 0.5f, 120},
                                           WaitCase{"real_ignores_scale", true, 0.5f, 60},
                                           WaitCase{"game_paused", false, 0.0f, -1},
                                           WaitCase{"real_while_paused", true, 0.0f, 60}),
                         [](const ::testing::TestParamInfo<WaitCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(CoreFixture, RoutineRunsAtOnceToItsFirstWaitThenOncePerFrame) {
    auto& w = scene->CreateObject("w").AddComponent<Waiter>();
    Frames(1);
    w.StartRoutine(w.Counter());
    EXPECT_EQ(w.steps, 1);
    Frames(3);
    EXPECT_EQ(w.steps, 4);
}

TEST_F(CoreFixture, DeactivatingTheObjectStopsItsRoutinesButDisablingTheBehaviourDoesNot) {
    auto& go = scene->CreateObject("w");
    auto& w = go.AddComponent<Waiter>();
    Frames(1);
    const auto handle = w.StartRoutine(w.Counter());
    w.SetEnabled(false);
    Frames(2);
    // One step at the start and two while disabled make 3. Still 3 after reactivation shows that a
    // stopped routine does not come back.
    EXPECT_EQ(w.steps, 3);
    go.SetActive(false);
    EXPECT_FALSE(runtime.routines().IsRunning(handle));
    go.SetActive(true);
    Frames(2);
    EXPECT_EQ(w.steps, 3);
}

TEST_F(CoreFixture, RoutineOnInactiveObjectIsRefused) {
    auto& go = scene->CreateObject("w");
    auto& w = go.AddComponent<Waiter>();
    go.SetActive(false);
    const auto handle = w.StartRoutine(w.Counter());
    EXPECT_FALSE(handle.valid());
    EXPECT_EQ(w.steps, 0);
}

TEST_F(CoreFixture, StopRoutineEndsOnlyThatRoutine) {
    auto& w = scene->CreateObject("w").AddComponent<Waiter>();
    Frames(1);
    const auto a = w.StartRoutine(w.Counter());
    const auto b = w.StartRoutine(w.GameWait(0.1f));
    w.StopRoutine(a);
    Frames(10);
    // The counter ran once on starting and was stopped before any frame. The 0.1 s wait needs
    // about six of the ten frames.
    EXPECT_EQ(w.steps, 1);
    EXPECT_GE(w.resumedFrame, 0);
    EXPECT_FALSE(runtime.routines().IsRunning(b));
}

TEST_F(CoreFixture, AwaitedChildRoutinesRunInSequence) {
    auto& w = scene->CreateObject("w").AddComponent<Waiter>();
    Frames(1);
    const long start = engine::Time::frameCount();
    w.StartRoutine(w.Parent());
    Frames(59);
    EXPECT_EQ(w.steps, 1);
    EXPECT_EQ(w.resumedFrame, -1);
    Frames(2);
    EXPECT_EQ(w.steps, 2);
    // Two waits of 30 frames make exactly 60, so no frame is lost when one child ends and the next
    // begins, or when the parent resumes.
    EXPECT_EQ(w.resumedFrame - start, 60);
}

TEST_F(CoreFixture, WaitUntilResumesTheFrameAfterThePredicateTurnsTrue) {
    auto& w = scene->CreateObject("w").AddComponent<Waiter>();
    Frames(1);
    w.StartRoutine(w.UntilFlag());
    Frames(5);
    EXPECT_EQ(w.resumedFrame, -1);
    w.flag = true;
    const long next = engine::Time::frameCount() + 1;
    Frames(1);
    EXPECT_EQ(w.resumedFrame, next);
}

TEST_F(CoreFixture, DestroyingTheOwnerStopsItsRoutines) {
    auto& go = scene->CreateObject("w");
    auto& w = go.AddComponent<Waiter>();
    Frames(1);
    w.StartRoutine(w.Counter());
    EXPECT_EQ(runtime.routines().RunningCount(), 1u);
    engine::Destroy(go);
    Frames(2);
    EXPECT_EQ(runtime.routines().RunningCount(), 0u);
}
