/*
 * Drives Animators in small exact steps and checks when events and hooks fire, how poses blend,
 * and how curves reach objects. Most tests call Advance themselves, so each result can be tied to
 * a numbered update; the last one lets the AnimationSystem do it through runtime frames. Requests
 * such as Play and CrossFadeInFixedTime are queued and show their effect in the following Advance,
 * which is why the tests advance once before looking at the new state.
 */
#include "AnimFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Transform.h"
#include "support/FrameSteps.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace animtest;
using engine::AnimatedProperty;
using engine::Animator;
using engine::AnimatorController;

// One observed or predicted event firing. The number is the 1-based update it happened in, so
// comparing two lists checks names, order and timing together.
struct Fired {
    std::string name;
    int update;
    bool operator==(const Fired&) const = default;
};

// Lets gtest print a readable list such as "Hit@4" when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Fired& f) {
    return os << f.name << "@" << f.update;
}

// Where events must fire: the first update whose state time reaches pass k's event time
// (an event at 0 of the first pass fires in the first update).
std::vector<Fired> Expected(const engine::AnimationClip& clip, const std::vector<float>& speeds) {
    std::vector<Fired> out;
    double t = 0.0;
    // times[n] is the state time after n updates, so update n covers the span from times[n - 1] to
    // times[n].
    std::vector<double> times{0.0};
    for (float s : speeds) {
        t += static_cast<double>(DT) * s;
        times.push_back(t);
    }
    // A looping clip of 1 s played for 40 updates at speed 1 reaches 2.5 s, which gives 3 passes,
    // the last one partial. Events of that pass that lie beyond the end find no update below and
    // are left out.
    const int passes = clip.loop ? static_cast<int>(t / clip.length) + 1 : 1;
    std::vector<std::pair<double, Fired>> all;
    for (int k = 0; k < passes; ++k) {
        for (const engine::AnimationEvent& e : clip.events) {
            const double at = k * static_cast<double>(clip.length) + e.time;
            for (std::size_t n = 1; n < times.size(); ++n) {
                // The spans exclude their start, so an event at time 0 would belong to no update.
                // This exception puts it in update 1, and only for the first pass, as later passes
                // start at a time some span does contain.
                const bool first = k == 0 && e.time == 0.0f && n == 1;
                // A paused update has equal ends and so an empty span, which keeps an event from
                // being counted again while time stands still.
                if (first || (times[n - 1] < at && at <= times[n])) {
                    all.push_back({at, {e.name, static_cast<int>(n)}});
                    break;
                }
            }
        }
    }
    // The sort has to be stable: the End of one pass at 1.0 and the Start of the next have the
    // same time, and End must stay first because its pass was added first.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [at, f] : all) {
        out.push_back(f);
    }
    return out;
}

class EventTiming : public AnimFixture {};

TEST_F(EventTiming, EachEventFiresOncePerPassAtItsTimeWhateverTheSpeed) {
    struct Case {
        const char* name;
        bool loop;
        std::function<float(int)> speed; // state speed parameter for update n (1-based)
        int updates;
    };
    // The one-pass cases run on after the clip has ended (24 updates are 1.5 s of a 1 s clip) to
    // show that nothing fires again. At speed 6 an update covers 0.375 s, so the first fires both
    // Start and Hit, and the third, from 0.75 to 1.125, fires End and the next pass's Start.
    const Case cases[] = {
        {"steady, one pass", false, [](int) { return 1.0f; }, 24},
        {"steady, looping", true, [](int) { return 1.0f; }, 40},
        {"doubled mid-clip", false, [](int n) { return n <= 6 ? 1.0f : 2.0f; }, 20},
        {"halved mid-clip, looping", true, [](int n) { return n <= 5 ? 1.0f : 0.5f; }, 60},
        {"paused then resumed", true, [](int n) { return (n > 4 && n <= 10) ? 0.0f : 1.5f; }, 40},
        {"faster than the events", true, [](int) { return 6.0f; }, 12}, // several events per update
    };
    for (const Case& c : cases) {
        auto clip = Clip("Swing", 1.0f, c.loop,
                         {{0.0f, "Start"}, {0.25f, "Hit"}, {0.5f, "DirtOff"}, {1.0f, "End"}});
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"speed", engine::AnimatorParameterType::FLOAT, 1.0f}};
        controller->states = {State("DigAnim", clip, "speed")};
        Animator& a = Make(controller);
        std::vector<Fired> fired;
        int update = 0;
        for (const char* n : {"Start", "Hit", "DirtOff", "End"}) {
            // The name is captured by value, as it changes with each turn of the loop, but update
            // by reference, so the callback records the number current when it fires.
            a.OnEvent(n, [&fired, &update, n](const engine::AnimationEvent& e) {
                EXPECT_EQ(e.name, n);
                fired.push_back({n, update});
            });
        }
        std::vector<float> speeds;
        for (update = 1; update <= c.updates; ++update) {
            speeds.push_back(c.speed(update));
            // Set before Advance, so that update n already runs at the speed Expected uses for it.
            a.SetFloat("speed", c.speed(update));
            a.Advance(DT);
        }
        EXPECT_EQ(fired, Expected(*clip, speeds)) << c.name;
        if (!c.loop) {
            EXPECT_EQ(fired.size(), 4u) << c.name;
        }
    }
}

TEST_F(EventTiming, AnimatorSpeedScalesTheClipAndAnEventMayRestartTheState) {
    // The shovel's pattern: the swing's end event cross-fades into the swing again.
    auto clip = Clip("Swing", 0.5f, false, {{0.25f, "PerformDig"}, {0.5f, "EndDig"}});
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {State("Idle", nullptr), State("DigAnim", clip)};
    Animator& a = Make(controller);
    std::vector<Fired> fired;
    int update = 0;
    int swings = 0;
    a.OnEvent("PerformDig", [&](const engine::AnimationEvent&) {
        fired.push_back({"PerformDig", update});
    });
    a.OnEvent("EndDig", [&](const engine::AnimationEvent&) {
        fired.push_back({"EndDig", update});
        // Two restarts, then the chain stops: three swings with two events each give the six
        // entries below. Without the limit the swings would go on until the updates run out.
        if (++swings < 3) {
            a.SetSpeed(2.0f); // the chained swings run faster
            a.CrossFadeInFixedTime("DigAnim", 0.0625f);
        }
    });
    a.CrossFadeInFixedTime("DigAnim", 0.0625f);
    for (update = 1; update <= 20; ++update) {
        a.Advance(DT);
    }
    // First swing at speed 1: 0.25 s is update 4, 0.5 s update 8. The cross-fade requested at
    // update 8 starts at update 9 at speed 2 (1/8 s per update): hits at 10 and 12, 14, 16.
    const std::vector<Fired> want = {{"PerformDig", 4}, {"EndDig", 8},      {"PerformDig", 10},
                                     {"EndDig", 12},    {"PerformDig", 14}, {"EndDig", 16}};
    EXPECT_EQ(fired, want);
}

class Fades : public AnimFixture {
protected:
    // Two states moving the object's x: A ramps 0 -> 1 over a second, B holds 10.
    std::shared_ptr<AnimatorController> TwoStates() {
        // A moves at one unit per second, so its x equals its time in the clip, while B stays at a
        // distant constant. During a fade, x therefore shows how much of each state is in the
        // pose.
        auto a = Clip("A", 1.0f, true);
        a->tracks.push_back(Track("", AnimatedProperty::POSITION_X, {{0.0f, 0.0f}, {1.0f, 1.0f}}));
        // An event at time 0 marks each start of B, which lets a test count restarts.
        auto b = Clip("B", 1.0f, true, {{0.0f, "BStart"}});
        b->tracks.push_back(
            Track("", AnimatedProperty::POSITION_X, {{0.0f, 10.0f}, {1.0f, 10.0f}}));
        auto c = std::make_shared<AnimatorController>();
        c->states = {State("A", a), State("B", b)};
        return c;
    }
};

TEST_F(Fades, CrossFadeReachesTheNewStateAfterItsFixedTime) {
    for (float animatorSpeed : {1.0f, 2.0f}) {
        Animator& a = Make(TwoStates());
        a.SetSpeed(animatorSpeed);
        for (int i = 0; i < 4; ++i) {
            a.Advance(DT);
        }
        a.CrossFadeInFixedTime("B", 0.25f);
        EXPECT_FALSE(a.IsInTransition()); // takes effect at the next update
        // The fade runs on the animator's own time: 0.25 s takes 4 updates of 1/16 s at speed 1
        // but 2 at speed 2.
        const int updatesToFinish = static_cast<int>(0.25f / (DT * animatorSpeed));
        // Stops one short of the final update, which is checked separately after the loop because
        // the transition is over by then.
        for (int i = 1; i < updatesToFinish; ++i) {
            a.Advance(DT);
            ASSERT_TRUE(a.IsInTransition()) << "update " << i << " at speed " << animatorSpeed;
            EXPECT_EQ(a.GetCurrentStateInfo().name, "A");
            EXPECT_EQ(a.GetNextStateInfo().name, "B");
            // The pose blends in proportion to the fade's progress.
            const float w = static_cast<float>(i) / static_cast<float>(updatesToFinish);
            const float x = object->transform().localPosition().x;
            // A keeps running while it fades out, after its 4 lead-in updates. At speed 1 and i =
            // 1 it is at 0.3125 and w is 0.25, so x is 0.3125 + 9.6875 * 0.25, about 2.734.
            const float fromA =
                std::fmod((4.0f + static_cast<float>(i)) * DT * animatorSpeed, 1.0f);
            EXPECT_NEAR(x, fromA + (10.0f - fromA) * w, 1e-4f);
        }
        a.Advance(DT);
        EXPECT_FALSE(a.IsInTransition());
        EXPECT_EQ(a.GetCurrentStateInfo().name, "B");
        EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().time, 0.25f); // B ran during the whole fade
        EXPECT_FLOAT_EQ(object->transform().localPosition().x, 10.0f);
        // Destroyed while object still points at it, since the next Make replaces the pointer. The
        // step of zero seconds runs the runtime without moving time on.
        engine::Destroy(*object);
        runtime.Step(0.0);
    }
}

TEST_F(Fades, PlayStartsAStateFromItsStart) {
    Animator& a = Make(TwoStates());
    int bStarts = 0;
    a.OnEvent("BStart", [&](const engine::AnimationEvent&) { ++bStarts; });
    a.Play("B");
    for (int i = 0; i < 6; ++i) {
        a.Advance(DT);
    }
    EXPECT_EQ(bStarts, 1);
    // The update that starts the state also advances it, so six updates give 0.375 s and not five
    // steps' worth.
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().time, 6 * DT);
    a.Play("B"); // the same state again: from its start, its start event again
    a.Advance(DT);
    EXPECT_EQ(a.GetCurrentStateInfo().name, "B");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().time, DT);
    EXPECT_EQ(bStarts, 2);
    // The second argument is a fraction of the clip. A lasts 1 s, so the fraction, the seconds and
    // x all read 0.5625 after one update.
    a.Play("A", 0.5f);
    a.Advance(DT);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.5f + DT);
    EXPECT_NEAR(object->transform().localPosition().x, 0.5f + DT, 1e-5f);
    a.Play("Nowhere"); // reported and ignored
    a.Advance(DT);
    EXPECT_EQ(a.GetCurrentStateInfo().name, "A");
}

class Hooks : public AnimFixture {};

TEST_F(Hooks, StateEnterHooksRunOnEveryEntryAndOnlyThen) {
    auto swing = Clip("Swing", 0.5f, false);
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"drilling", engine::AnimatorParameterType::BOOL, 0.0f}};
    controller->states = {State("Idle", nullptr), State("DigAnim", swing),
                          State("Drill", Clip("Drill", 0.25f, true))};
    engine::AnimatorTransition toIdle;
    toIdle.from = "DigAnim";
    toIdle.to = "Idle";
    // Exit time 1.0 means one full pass of the clip, which is 0.5 s for the swing.
    toIdle.hasExitTime = true;
    toIdle.exitTime = 1.0f;
    toIdle.duration = 0.0f;
    engine::AnimatorTransition toDrill;
    // "*" matches any current state, so drilling can start from Idle or in mid-swing.
    toDrill.from = "*";
    toDrill.to = "Drill";
    toDrill.conditions = {{"drilling", engine::ConditionMode::IF_TRUE}};
    toDrill.duration = 0.125f;
    engine::AnimatorTransition fromDrill;
    fromDrill.from = "Drill";
    fromDrill.to = "Idle";
    fromDrill.conditions = {{"drilling", engine::ConditionMode::IF_FALSE}};
    controller->transitions = {toIdle, toDrill, fromDrill};
    Animator& a = Make(controller);
    std::map<std::string, int> entered;
    std::map<std::string, int> exited;
    // The hooks are registered after the Animator was made, yet they still catch the default
    // state, because it is entered by the first Advance and not on creation.
    for (const char* s : {"Idle", "DigAnim", "Drill"}) {
        a.OnStateEnter(s, [&entered, s, &a](Animator& self) {
            EXPECT_EQ(&self, &a);
            ++entered[s];
        });
        a.OnStateExit(s, [&exited, s](Animator&) { ++exited[s]; });
    }
    a.Advance(DT);
    EXPECT_EQ(entered["Idle"], 1); // the default state at the first update
    a.Advance(DT);
    EXPECT_EQ(entered["Idle"], 1); // staying is not entering

    a.CrossFadeInFixedTime("DigAnim", 0.0625f);
    a.Advance(DT);
    EXPECT_EQ(entered["DigAnim"], 1);
    // The update above already played 1/16 s of the swing, so these eight bring it to 9/16 s, one
    // update past its 0.5 s end.
    for (int i = 0; i < 8; ++i) {
        a.Advance(DT); // the 0.5 s swing ends: back to Idle by exit time
    }
    EXPECT_EQ(a.GetCurrentStateInfo().name, "Idle");
    EXPECT_EQ(entered["Idle"], 2);
    EXPECT_EQ(exited["DigAnim"], 1);

    a.SetBool("drilling", true);
    a.Advance(DT);
    // Entry is counted when the fade begins, not when it completes: the animator is still in
    // transition here.
    EXPECT_EQ(entered["Drill"], 1);
    EXPECT_TRUE(a.IsInTransition());
    // Along with the update above this is 11/16 s, enough to finish the 0.125 s fade and to wrap
    // the 0.25 s Drill clip more than once. Looping must not count as entering either.
    for (int i = 0; i < 10; ++i) {
        a.Advance(DT); // the any-state transition must not re-enter Drill while drilling stays on
    }
    EXPECT_EQ(entered["Drill"], 1);
    EXPECT_EQ(a.GetCurrentStateInfo().name, "Drill");
    a.SetBool("drilling", false);
    a.Advance(DT);
    // The three entries are the first update, the end of the swing and the end of drilling.
    EXPECT_EQ(entered["Idle"], 3);
}

TEST_F(Hooks, AHookMayChangeTheAnimatorsSpeed) {
    // The dig state's hook sets the speed the next swing runs at.
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {State("Idle", nullptr), State("DigAnim", Clip("Swing", 1.0f, false))};
    Animator& a = Make(controller);
    a.OnStateEnter("DigAnim", [](Animator& self) { self.SetSpeed(1.5f); });
    a.Play("DigAnim");
    a.Advance(DT); // entered: the speed applies from the next update
    a.Advance(DT);
    EXPECT_FLOAT_EQ(a.speed(), 1.5f);
    // The hook ran inside the first update, which still used speed 1: 0.0625 + 0.09375 = 0.15625
    // s.
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().time, DT + 1.5f * DT);
}

class Binding : public AnimFixture {};

TEST_F(Binding, CurvesMoveChildrenByPathAndNamedFloats) {
    auto clip = Clip("Open", 1.0f, false);
    clip->tracks.push_back(
        Track("Lid/Hinge", AnimatedProperty::EULER_X, {{0.0f, 0.0f}, {1.0f, -90.0f}}));
    clip->tracks.push_back(Track("Lid", AnimatedProperty::SCALE_Y, {{0.0f, 1.0f}, {1.0f, 2.0f}}));
    engine::ClipTrack alpha = Track("", AnimatedProperty::FLOAT, {{0.0f, 0.0f}, {0.5f, 1.0f}});
    alpha.floatName = "alpha";
    clip->tracks.push_back(alpha);
    // No such child is ever created. The track must be skipped without keeping the other tracks
    // from working.
    clip->tracks.push_back(Track("Missing/Child", AnimatedProperty::POSITION_X, {{0.0f, 5.0f}}));
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {State("Closed", nullptr), State("Open", clip)};
    Animator& a = Make(controller);
    // The children are added after the Animator, so their paths have to be resolved no earlier
    // than the first update.
    engine::GameObject& lid = scene->CreateObject("Lid", &object->transform());
    engine::GameObject& hinge = scene->CreateObject("Hinge", &lid.transform());
    lid.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    // Starts outside the curve's range of 0 to 1, so a callback that never ran would be noticed.
    float seenAlpha = -1.0f;
    a.BindFloat("alpha", [&](float v) { seenAlpha = v; });

    a.Play("Open");
    // Eight updates are 0.5 s, half the clip: the hinge is at -45, the lid's y scale at 1.5, and
    // alpha has just reached its last key.
    for (int i = 0; i < 8; ++i) {
        a.Advance(DT);
    }
    const float pitch = hinge.transform().localEulerAngles().x; // 0..360
    // The angle is read back as 315, which is folded to -45 for the comparison.
    EXPECT_NEAR(pitch > 180.0f ? pitch - 360.0f : pitch, -45.0f, 1e-3f);
    EXPECT_NEAR(lid.transform().localScale().y, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(lid.transform().localScale().x, 1.0f); // not animated: untouched
    EXPECT_FLOAT_EQ(lid.transform().localPosition().y, 0.3f);
    EXPECT_FLOAT_EQ(seenAlpha, 1.0f);

    // Back in a state that animates nothing, bound values return to their rest pose.
    a.Play("Closed");
    a.Advance(DT);
    // Folds the angle into -180 to 180, so that a tiny negative rotation read back as 359.999
    // compares as -0.001 and not as a full turn.
    EXPECT_NEAR(std::fmod(hinge.transform().localEulerAngles().x + 180.0f, 360.0f) - 180.0f, 0.0f,
                1e-3f);
    EXPECT_FLOAT_EQ(lid.transform().localScale().y, 1.0f);
}

TEST_F(Binding, DisablingForgetsStateAndParametersUnlessKept) {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"speed", engine::AnimatorParameterType::FLOAT, 1.0f}};
    controller->states = {State("Idle", nullptr),
                          State("DigAnim", Clip("Swing", 1.0f, false), "speed")};
    for (bool keep : {false, true}) {
        Animator& a = Make(controller);
        a.keepStateOnDisable = keep;
        a.SetFloat("speed", 3.0f);
        a.Play("DigAnim");
        a.Advance(DT);
        // Switching off and on again without an update between them is enough to reset. Unless
        // kept, the next update starts in the controller's first state and the parameter is back
        // at the controller's default of 1.
        object->SetActive(false);
        object->SetActive(true);
        a.Advance(DT);
        EXPECT_EQ(a.GetCurrentStateInfo().name, keep ? "DigAnim" : "Idle") << keep;
        EXPECT_FLOAT_EQ(a.GetFloat("speed"), keep ? 3.0f : 1.0f) << keep;
    }
}

TEST_F(Binding, TheAnimationSystemAdvancesActiveAnimatorsOnGameTime) {
    engine::AnimationSystem system;
    runtime.AddSystem(system);
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {State("Loop", Clip("Loop", 1.0f, true))};
    Animator& scaled = Make(controller);
    // All three animators share one controller but keep separate times, since playback state
    // belongs to the Animator.
    Animator& unscaled = scene->CreateObject("Ui").AddComponent<Animator>(controller);
    unscaled.updateMode = engine::AnimatorUpdateMode::UNSCALED_TIME;
    Animator& off = scene->CreateObject("Off").AddComponent<Animator>(controller);
    off.SetEnabled(false);
    engine::Time::SetTimeScale(0.5f);
    testsupport::StepFrames(runtime, 4, DT);
    // Four frames at half scale give 0.125 s, while the unscaled animator gets the full 0.25 s.
    EXPECT_FLOAT_EQ(scaled.GetCurrentStateInfo().time, 4 * DT * 0.5f);
    EXPECT_FLOAT_EQ(unscaled.GetCurrentStateInfo().time, 4 * DT);
    EXPECT_FLOAT_EQ(off.GetCurrentStateInfo().time, 0.0f);
    // The time scale is global, so it is put back for the tests that run after this one in the
    // same process.
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
