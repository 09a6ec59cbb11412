#include "engine/tween/TweenRunner.h"
#include "support/AllocationCounter.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

class TweenRunnerTest : public ::testing::Test {
protected:
    // Steps the runner n times; the game clock runs at gameDt, the real clock at realDt.
    void Step(int n, float gameDt, float realDt) {
        for (int i = 0; i < n; ++i) {
            m_runner.Update(gameDt, realDt);
        }
    }
    void Step(int n, float dt = 0.02f) { Step(n, dt, dt); }

    TweenRunner m_runner;
};

struct StepCase {
    float m_dt;
    float m_delay;
    float m_duration;
    int m_stepsToFinish;
};

TEST_F(TweenRunnerTest, FinishesOnTheStepWhereDelayPlusDurationIsReached) {
    const StepCase cases[] = {
        {0.02f, 0.5f, 1.0f, 75}, // 50 Hz fixed step
        {1.0f / 60.0f, 0.5f, 1.0f, 90},
        {0.1f, 0.0f, 1.0f, 10},
        {0.25f, 0.3f, 0.2f, 2}, // one step covers the whole tween
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.m_dt << " delay " << c.m_delay);
        TweenRunner runner;
        float value = 2.0f;
        int completions = 0;
        runner.To(&value, 10.0f, c.m_duration)
            .SetDelay(c.m_delay)
            .SetEase(Ease::LINEAR)
            .OnComplete([&] { ++completions; });
        for (int i = 1; i < c.m_stepsToFinish; ++i) {
            runner.Update(c.m_dt, c.m_dt);
        }
        EXPECT_EQ(completions, 0);
        EXPECT_LT(value, 10.0f);
        runner.Update(c.m_dt, c.m_dt);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(value, 10.0f);
        runner.Update(c.m_dt, c.m_dt);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(runner.ActiveCount(), 0u);
    }
}

TEST_F(TweenRunnerTest, HoldsStillDuringTheDelayAndReadsTheStartValueWhenItEnds) {
    float value = 0.0f;
    m_runner.To(&value, 1.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::LINEAR);
    Step(20); // 0.4 s
    EXPECT_EQ(value, 0.0f);
    value = 0.6f; // someone else moved it while the tween waited
    Step(5);      // 0.5 s: the tween starts from 0.6
    EXPECT_FLOAT_EQ(value, 0.6f);
    Step(25); // half way
    EXPECT_NEAR(value, 0.8f, 1e-5f);
}

TEST_F(TweenRunnerTest, RealTimeTweensRunWhileTheGameIsPaused) {
    float gameValue = 0.0f;
    float realValue = 0.0f;
    int realDone = 0;
    m_runner.To(&gameValue, 1.0f, 1.0f).SetEase(Ease::LINEAR);
    m_runner.To(&realValue, 1.0f, 1.0f).SetEase(Ease::LINEAR).SetRealTime().OnComplete([&] {
        ++realDone;
    });
    Step(25, 0.0f, 0.02f); // paused: game clock stands
    EXPECT_EQ(gameValue, 0.0f);
    EXPECT_NEAR(realValue, 0.5f, 1e-5f);
    Step(25, 0.0f, 0.02f);
    EXPECT_EQ(realValue, 1.0f);
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(gameValue, 0.0f);
    Step(25, 0.02f, 0.02f); // resumed
    EXPECT_NEAR(gameValue, 0.5f, 1e-5f);
}

TEST_F(TweenRunnerTest, EndlessYoyoGoesThereAndBackWithoutCompleting) {
    // The low-health pulse: opacity to 0.4 over 0.7 s and back, linear, forever.
    float alpha = 0.0f;
    int completions = 0;
    Tween pulse = m_runner.To(&alpha, 0.4f, 0.7f)
                      .SetEase(Ease::LINEAR)
                      .SetLoops(-1, LoopType::YOYO)
                      .OnComplete([&] { ++completions; });
    Step(35, 0.01f); // 0.35 s
    EXPECT_NEAR(alpha, 0.2f, 1e-4f);
    Step(35, 0.01f); // 0.7 s: at the far end
    EXPECT_NEAR(alpha, 0.4f, 1e-4f);
    Step(35, 0.01f); // 1.05 s: half way back
    EXPECT_NEAR(alpha, 0.2f, 1e-4f);
    Step(35, 0.01f); // 1.4 s: home again
    EXPECT_NEAR(alpha, 0.0f, 1e-4f);
    Step(6930, 0.01f); // 70.7 s = 101 legs of 0.7 s: out at the far end
    EXPECT_NEAR(alpha, 0.4f, 1e-3f);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(completions, 0);
    pulse.Kill();
    EXPECT_FALSE(pulse.IsActive());
    const float stopped = alpha;
    Step(10, 0.01f);
    EXPECT_EQ(alpha, stopped);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenRunnerTest, FiniteLoopsEndWhereTheirLastLoopEnds) {
    float yoyo = 0.0f;
    float restart = 0.0f;
    int yoyoDone = 0;
    m_runner.To(&yoyo, 1.0f, 0.5f)
        .SetEase(Ease::LINEAR)
        .SetLoops(2, LoopType::YOYO)
        .OnComplete([&] { ++yoyoDone; });
    m_runner.To(&restart, 1.0f, 0.5f).SetEase(Ease::LINEAR).SetLoops(3);
    Step(30); // 0.6 s
    EXPECT_NEAR(yoyo, 0.8f, 1e-5f);
    EXPECT_NEAR(restart, 0.2f, 1e-5f);
    Step(20); // 1.0 s: the yoyo is back at its start and done
    EXPECT_EQ(yoyo, 0.0f);
    EXPECT_EQ(yoyoDone, 1);
    Step(25); // 1.5 s: the restart loop ends on its end value
    EXPECT_EQ(restart, 1.0f);
    EXPECT_EQ(m_runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, KillTargetStopsWithoutCompletionUnlessAsked) {
    int owner = 0;
    int other = 0;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    std::vector<std::string> done;
    m_runner.To(&a, 1.0f, 1.0f).SetTarget(&owner).OnComplete([&] { done.push_back("a"); });
    m_runner.DelayedCall(0.5f, [&] { done.push_back("call"); }).SetTarget(&owner);
    m_runner.To(&c, 1.0f, 1.0f).SetTarget(&other).OnComplete([&] { done.push_back("c"); });
    Step(10);
    const float aWhenKilled = a;
    EXPECT_GT(aWhenKilled, 0.0f);
    EXPECT_EQ(m_runner.KillTarget(&owner), 2);
    Step(50);
    EXPECT_EQ(a, aWhenKilled);
    EXPECT_EQ(c, 1.0f); // other targets play on
    EXPECT_EQ(done, std::vector<std::string>{"c"});

    m_runner.To(&b, 5.0f, 1.0f).SetTarget(&owner).OnComplete([&] { done.push_back("b"); });
    Step(5);
    EXPECT_EQ(m_runner.KillTarget(&owner, true), 1);
    EXPECT_EQ(b, 5.0f); // jumped to its end
    EXPECT_EQ((std::vector<std::string>{"c", "b"}), done);
    EXPECT_EQ(m_runner.KillTarget(&owner), 0);
    EXPECT_EQ(m_runner.KillTarget(nullptr), 0);
}

TEST_F(TweenRunnerTest, KillWithCompleteFinishesAnEndlessLoopOnItsEndValue) {
    float v = 0.0f;
    int completions = 0;
    Tween t =
        m_runner.To(&v, 3.0f, 0.4f).SetLoops(-1, LoopType::YOYO).OnComplete([&] { ++completions; });
    Step(30); // 0.6 s: on the way back
    t.Kill(true);
    EXPECT_EQ(v, 3.0f);
    EXPECT_EQ(completions, 1);
    t.Kill(true); // a dead handle does nothing
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, DelayedCallsRunOnceOnTheirOwnClock) {
    int game = 0;
    int real = 0;
    m_runner.DelayedCall(1.0f, [&] { ++game; });
    m_runner.DelayedCall(2.0f, [&] { ++real; }).SetRealTime();
    Step(49, 0.02f, 0.02f);
    EXPECT_EQ(game, 0);
    Step(1, 0.02f, 0.02f);
    EXPECT_EQ(game, 1);
    Step(49, 0.0f, 0.02f); // paused: only real time moves, 1.98 s of it
    EXPECT_EQ(real, 0);
    Step(1, 0.0f, 0.02f);
    EXPECT_EQ(real, 1);
    Step(100);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenRunnerTest, StaleHandlesNeverReachTheTweenThatReusedTheirSlot) {
    float a = 0.0f;
    float b = 0.0f;
    Tween first = m_runner.To(&a, 1.0f, 0.1f);
    Step(10);
    EXPECT_FALSE(first.IsActive());
    Tween second = m_runner.To(&b, 1.0f, 1.0f).SetEase(Ease::LINEAR);
    first.Kill();
    first.SetLoops(-1).SetDelay(5.0f);
    EXPECT_TRUE(second.IsActive());
    Step(25);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_FALSE(Tween{}.IsActive());
    Tween{}.Kill(); // an empty handle is harmless
}

TEST_F(TweenRunnerTest, ValueKindsAndCallbacks) {
    // Popup scale 0.7 -> 1 with a back-out, colour fade, a 2-vector move through a setter.
    glm::vec3 scale{1.0f};
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec2 seen{0.0f};
    float getterValue = 4.0f;
    int getterCalls = 0;
    float setterValue = 0.0f;
    m_runner.FromTo(&scale, glm::vec3(0.7f), glm::vec3(1.0f), 0.2f).SetEase(Ease::OUT_BACK);
    EXPECT_EQ(scale, glm::vec3(0.7f)); // the start value is applied at once
    m_runner.To(&colour, glm::vec4(0.0f, 0.5f, 1.0f, 0.0f), 0.2f).SetEase(Ease::LINEAR);
    m_runner.FromTo<glm::vec2>([&](glm::vec2 v) { seen = v; }, {0.0f, 0.0f}, {2.0f, -2.0f}, 0.2f)
        .SetEase(Ease::LINEAR);
    m_runner
        .To<float>(
            [&] {
                ++getterCalls;
                return getterValue;
            },
            [&](float v) { setterValue = v; }, 0.0f, 0.2f)
        .SetEase(Ease::LINEAR);
    Step(5); // 0.1 s, half of every tween
    EXPECT_NEAR(scale.x, 0.7f + 0.3f * 1.0876975f, 1e-5f);
    EXPECT_EQ(scale.x, scale.z);
    EXPECT_NEAR(colour.r, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.g, 0.75f, 1e-5f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
    EXPECT_NEAR(seen.x, 1.0f, 1e-5f);
    EXPECT_NEAR(seen.y, -1.0f, 1e-5f);
    EXPECT_NEAR(setterValue, 2.0f, 1e-5f);
    Step(5);
    EXPECT_EQ(scale, glm::vec3(1.0f));
    EXPECT_EQ(colour, glm::vec4(0.0f, 0.5f, 1.0f, 0.0f));
    EXPECT_EQ(setterValue, 0.0f);
    EXPECT_EQ(getterCalls, 1); // read once, at the start
}

TEST_F(TweenRunnerTest, CallbacksMayKillAndMakeTweensDuringUpdate) {
    float a = 0.0f;
    float b = 0.0f;
    float made = 0.0f;
    Tween later;
    Tween madeTween;
    // a finishes first and kills b, which comes after it in the same Update.
    m_runner.To(&a, 1.0f, 0.1f).OnComplete([&] {
        later.Kill();
        madeTween = m_runner.To(&made, 1.0f, 0.1f).SetEase(Ease::LINEAR);
    });
    later = m_runner.To(&b, 1.0f, 1.0f).SetEase(Ease::LINEAR);
    Step(4);
    const float bBefore = b;
    Step(1); // a completes here
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, bBefore); // killed before its turn in this Update
    EXPECT_EQ(made, 0.0f); // made during the Update: starts moving at the next one
    EXPECT_TRUE(madeTween.IsActive());
    Step(1);
    EXPECT_NEAR(made, 0.2f, 1e-5f);
}

TEST_F(TweenRunnerTest, KillingItselfFromItsSetterIsSafe) {
    Tween self;
    int calls = 0;
    self = m_runner.FromTo<float>(
        [&](float) {
            ++calls;
            if (calls == 3) {
                self.Kill();
            }
        },
        0.0f, 1.0f, 1.0f);
    Step(10);
    EXPECT_EQ(calls, 3); // the FromTo write, then two Updates
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(m_runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, PoolGrowsPastItsCapacityAndUpdateStaysAllocationFree) {
    TweenRunner runner(TweenRunnerSettings{.m_capacity = 64});
    ASSERT_EQ(runner.Capacity(), 64u);
    std::vector<float> values(200, 0.0f);
    for (float& v : values) {
        runner.To(&v, 1.0f, 0.5f).SetLoops(-1, LoopType::YOYO);
    }
    EXPECT_EQ(runner.ActiveCount(), 200u);
    EXPECT_GE(runner.Capacity(), 200u);
    // A sequence and a delayed call that keeps re-arming itself join the steady state.
    int ticks = 0;
    Sequence seq = runner.CreateSequence();
    seq.Append(runner.To(&values[0], 2.0f, 0.1f)).AppendCallback([&] { ++ticks; });
    seq.SetLoops(-1);
    runner.Update(0.02f, 0.02f);

    testsupport::AllocationCounter::Start();
    for (int i = 0; i < 500; ++i) {
        runner.Update(0.02f, 0.02f);
    }
    EXPECT_EQ(testsupport::AllocationCounter::Stop(), 0) << testsupport::AllocationCounter::Where();
    EXPECT_GT(ticks, 40);
    EXPECT_GT(values[199], 0.0f);
}

TEST_F(TweenRunnerTest, ACallbackMayGrowThePoolInTheMiddleOfAnUpdate) {
    TweenRunner runner(TweenRunnerSettings{.m_capacity = 64});
    std::vector<float> values(300, 0.0f);
    // The call comes first, so the Update goes on through older tweens after the growth.
    runner.DelayedCall(0.02f, [&] {
        for (std::size_t i = 60; i < 300; ++i) {
            runner.To(&values[i], 1.0f, 0.02f).SetEase(Ease::LINEAR);
        }
    });
    for (std::size_t i = 0; i < 60; ++i) {
        runner.To(&values[i], 1.0f, 0.02f * static_cast<float>(i % 3 + 1));
    }
    runner.Update(0.02f, 0.02f);
    EXPECT_GE(runner.Capacity(), 300u);
    runner.Update(0.02f, 0.02f);
    runner.Update(0.02f, 0.02f);
    for (const float v : values) {
        EXPECT_EQ(v, 1.0f);
    }
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, NegativeAndNonFiniteInputsCountAsZero) {
    float v = 0.0f;
    m_runner.To(&v, 1.0f, -3.0f); // no duration: lands on the next Update
    Step(1, -1.0f, -1.0f);
    EXPECT_EQ(v, 1.0f);
    float w = 0.0f;
    m_runner.To(&w, 1.0f, 1.0f).SetEase(Ease::LINEAR).SetDelay(-2.0f);
    Step(1, std::numeric_limits<float>::quiet_NaN(), 0.0f);
    Step(1, -5.0f, 0.0f);
    EXPECT_EQ(w, 0.0f);
    Step(25);
    EXPECT_NEAR(w, 0.5f, 1e-5f);
}

} // namespace
} // namespace engine
