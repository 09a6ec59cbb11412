/*
 * Plays sequences on a TweenRunner and checks values, callback order and lifetime at chosen
 * moments. Each test first builds its timeline from tweens, intervals and callbacks, then moves
 * time forward with Step and compares. Linear easing keeps the expected values proportional to
 * elapsed time, and callbacks append names to a shared log whose order is part of the result.
 * Active counts at the end show that finished or killed sequences leave nothing running.
 */
#include "engine/tween/TweenRunner.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

class SequenceTest : public ::testing::Test {
protected:
    // Feeds the same dt to the game and real clocks. At the default 0.05 s, 20 steps make one
    // second.
    void Step(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) {
            m_runner.Update(dt, dt);
        }
    }
    // The callback keeps the name pointer and reads it on completion, so pass string literals or
    // other text that lives that long.
    Tween Linear(float* value, float to, float duration, const char* name) {
        return m_runner.To(value, to, duration).SetEase(Ease::LINEAR).OnComplete([this, name] {
            m_log.emplace_back(name);
        });
    }

    TweenRunner m_runner;
    Log m_log;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallsPlayInTimelineOrder) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    Sequence seq = m_runner.CreateSequence();
    // Append places an item at the current end, Join at the start of the item appended last, and
    // Insert at an absolute time. Join therefore puts y at 0.5, beside x-down.
    seq.Append(Linear(&x, 1.0f, 0.5f, "x-up"))    // 0.0 .. 0.5
        .Append(Linear(&x, 0.0f, 0.5f, "x-down")) // 0.5 .. 1.0, starts from where x-up left
        .Join(Linear(&y, 2.0f, 0.25f, "y"))       // 0.5 .. 0.75
        .AppendInterval(0.25f)                    // 1.0 .. 1.25
        .AppendCallback([this] { m_log.emplace_back("call"); }) // 1.25
        .Insert(0.1f, Linear(&z, 1.0f, 0.2f, "z"));             // 0.1 .. 0.3
    seq.OnComplete([this] { m_log.emplace_back("done"); });
    // 0.5 + 0.5 + 0.25. The joined and inserted tweens end inside that span, and a callback takes
    // no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

    Step(4); // 0.2 s
    EXPECT_NEAR(x, 0.4f, 1e-5f);
    // z started at 0.1, so it is 0.1 s into its 0.2 s.
    EXPECT_NEAR(z, 0.5f, 1e-5f);
    EXPECT_EQ(y, 0.0f); // not started
    Step(10);           // 0.7 s
    // Both tweens are 0.2 s in: x is 1 - 0.2 / 0.5 and y is 2 * 0.2 / 0.25.
    EXPECT_NEAR(x, 0.6f, 1e-5f);
    EXPECT_NEAR(y, 1.6f, 1e-5f);
    // The log follows end times, not build order: z was added last but ends at 0.3, before x-up at
    // 0.5.
    EXPECT_EQ((Log{"z", "x-up"}), m_log);
    Step(10); // 1.2 s
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ((Log{"z", "x-up", "y", "x-down"}), m_log);
    Step(1); // 1.25 s
    // A callback sitting exactly on the end still runs, and before the sequence's own completion.
    EXPECT_EQ((Log{"z", "x-up", "y", "x-down", "call", "done"}), m_log);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(m_runner.ActiveCount(), 0u);
}

TEST_F(SequenceTest, OneLargeStepStillRunsEveryCallInOrder) {
    float x = 0.0f;
    Sequence seq = m_runner.CreateSequence();
    seq.AppendCallback([this] { m_log.emplace_back("start"); })
        .Append(Linear(&x, 1.0f, 0.3f, "tween"))
        .AppendCallback([this] { m_log.emplace_back("end"); });
    // One 5 s step jumps over the whole 0.3 s timeline, so each item must be played in time order
    // within a single Update.
    Step(1, 5.0f);
    EXPECT_EQ((Log{"start", "tween", "end"}), m_log);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, EndlessYoyoSequenceWindsBackAndRunsCallsOnEachForwardPass) {
    // The rating popup's slide: fade in together with a move, here looped to check that
    // values come back and the calls fire per forward pass.
    float alpha = 0.0f;
    float y = -100.0f;
    int calls = 0;
    Sequence seq = m_runner.CreateSequence();
    seq.Append(m_runner.To(&alpha, 1.0f, 0.5f).SetEase(Ease::LINEAR))
        .Join(m_runner.To(&y, 0.0f, 0.5f).SetEase(Ease::LINEAR))
        .AppendCallback([&] { ++calls; });
    // A count of -1 loops without end, so the sequence is still active at the bottom of the test.
    seq.SetLoops(-1, LoopType::YOYO);
    Step(5); // 0.25
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(y, -50.0f, 1e-3f);
    Step(5); // 0.5: end of the first forward pass
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(calls, 1);
    Step(5); // 0.75: coming back
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(y, -50.0f, 1e-3f);
    Step(5); // 1.0: home
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(y, -100.0f);
    // The callback sits at the turning point, 0.5, and winding back from there must not count as
    // reaching it again.
    EXPECT_EQ(calls, 1); // not on the way back
    Step(10);            // 1.5: end of the second forward pass
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartValues) {
    float v = 0.0f;
    int starts = 0;
    int ends = 0;
    Sequence seq = m_runner.CreateSequence();
    seq.AppendCallback([&] { ++starts; })
        .Append(m_runner.To(&v, 1.0f, 0.5f).SetEase(Ease::LINEAR))
        .AppendCallback([&] { ++ends; });
    seq.SetLoops(3);
    int done = 0;
    seq.OnComplete([&] { ++done; });
    Step(1); // 0.05
    EXPECT_EQ(starts, 1);
    Step(10); // 0.55: second loop, 0.05 in
    // 0.05 s into the second loop gives 0.05 / 0.5 = 0.1, so the tween went back to 0 instead of
    // carrying on from 1.
    EXPECT_NEAR(v, 0.1f, 1e-5f);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 1);
    Step(19); // 1.5
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 3);
    // Completion belongs to the whole sequence and fires once after three loops, not once per
    // loop.
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, DelayOfTheSequenceAndOfATweenInside) {
    float v = 0.0f;
    Sequence seq = m_runner.CreateSequence();
    seq.Append(m_runner.To(&v, 1.0f, 0.5f).SetEase(Ease::LINEAR).SetDelay(0.25f));
    seq.SetDelay(0.5f);
    // The inner tween's delay counts towards the length, 0.25 + 0.5, while the sequence's own 0.5
    // s delay does not.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Step(15); // 0.75: the tween's own delay just ended
    EXPECT_EQ(v, 0.0f);
    Step(5); // 1.0
    // Motion begins at 0.5 + 0.25 = 0.75, so at 1.0 half of the 0.5 s tween has passed.
    EXPECT_NEAR(v, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestAndKillTargetReachesNestedTweens) {
    float a = 0.0f;
    float b = 0.0f;
    int owner = 0;
    Sequence seq = m_runner.CreateSequence();
    seq.Append(Linear(&a, 1.0f, 0.5f, "a"))
        .AppendCallback([this] { m_log.emplace_back("call"); })
        .Append(Linear(&b, 1.0f, 0.5f, "b"));
    seq.OnComplete([this] { m_log.emplace_back("done"); });
    // Just 0.1 s in: a is under way and b has not begun, so completing has to finish one, run the
    // call and play the other in full.
    Step(2);
    seq.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ((Log{"a", "call", "b", "done"}), m_log);

    // A sequence holding a tween of a dying object goes with it, and no call runs.
    m_log.clear();
    float c = 0.0f;
    Sequence other = m_runner.CreateSequence();
    Tween inner = Linear(&c, 1.0f, 0.5f, "c").SetTarget(&owner);
    other.AppendInterval(0.1f).Append(inner).AppendCallback([this] { m_log.emplace_back("x"); });
    // 0.2 s is past the 0.1 s interval, so the inner tween is already moving when its target is
    // killed.
    Step(4);
    // The count is 1, although both the inner tween and the sequence around it become inactive.
    EXPECT_EQ(m_runner.KillTarget(&owner), 1);
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(inner.IsActive());
    const float cWhenKilled = c;
    Step(20);
    EXPECT_EQ(c, cWhenKilled);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_runner.ActiveCount(), 0u);
}

TEST_F(SequenceTest, ACallThatKillsItsSequenceStopsTheRestOfThatStep) {
    float v = 0.0f;
    Sequence seq = m_runner.CreateSequence();
    // Join places the tween at time 0 beside the callback, so both are due in the same step. The
    // callback captures seq by reference, so seq must still exist when it runs.
    seq.AppendCallback([&] { seq.Kill(); }).Join(m_runner.To(&v, 1.0f, 0.5f));
    Step(1);
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RefusesToNestASequenceInsideItself) {
    float v = 0.0f;
    Sequence outer = m_runner.CreateSequence();
    Sequence inner = m_runner.CreateSequence();
    inner.Append(m_runner.To(&v, 1.0f, 0.5f).SetEase(Ease::LINEAR));
    outer.AppendInterval(0.5f).Append(inner);
    inner.Append(outer); // would be a cycle: ignored
    outer.Append(outer);
    // 0.5 of interval plus 0.5 of inner; the two ignored calls add no length.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Step(15); // 0.75
    // The nested sequence starts at 0.5, so at 0.75 its tween is 0.25 / 0.5 of the way.
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    Step(5);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_EQ(m_runner.ActiveCount(), 0u);
}

} // namespace
} // namespace engine
