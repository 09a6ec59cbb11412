#include "engine/platform/FrameLoop.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(FramePacer, KeepsAFixedGridAndNeverRushesAfterALateFrame) {
    engine::FramePacer pacer;
    const double period = 1.0 / 30.0;
    // First frame ended at 0.010: the next is due one period later.
    EXPECT_NEAR(pacer.WaitAfterFrame(0.010, 30, 0), period, 1e-9);
    // The second took 5 ms after its start at 0.010 + period.
    EXPECT_NEAR(pacer.WaitAfterFrame(0.010 + period + 0.005, 30, 0), period - 0.005, 1e-9);
    // A frame that overruns its slot waits nothing, and the grid restarts from it.
    const double late = 0.010 + 3 * period + 0.020;
    EXPECT_EQ(pacer.WaitAfterFrame(late, 30, 0), 0.0);
    EXPECT_NEAR(pacer.WaitAfterFrame(late + 0.001, 30, 0), period - 0.001, 1e-9);
}

TEST(FramePacer, LeavesPacingToVsyncOrRunsFlatOut) {
    struct Case {
        int target;
        int vsyncHz;
        bool waits;
    };
    const Case cases[] = {{60, 60, false}, {60, 144, true}, {144, 60, false},
                          {0, 0, false},   {-1, 60, false}, {60, 0, true}};
    for (const Case& c : cases) {
        engine::FramePacer pacer;
        EXPECT_EQ(pacer.WaitAfterFrame(1.0, c.target, c.vsyncHz) > 0.0, c.waits)
            << c.target << " fps, " << c.vsyncHz << " Hz";
    }
}

class QuitProbe : public engine::EngineSystem {
public:
    void OnRender() override { ++renders; }
    void OnApplicationQuit() override { ++quits; }
    int renders = 0;
    int quits = 0;
};

TEST(FrameLoop, FixedStepRunsExactFramesWithoutAWindow) {
    engine::Runtime runtime;
    runtime.scenes().LoadScene({"loop", {}});
    QuitProbe probe;
    runtime.AddSystem(probe);
    engine::FrameLoop loop(runtime, nullptr, nullptr);

    EXPECT_EQ(loop.Run({1.0 / 60.0, 2.0, 0}), 120);
    EXPECT_EQ(probe.renders, 120);
    EXPECT_NEAR(engine::Time::time(), 2.0, 1e-4);
    EXPECT_EQ(loop.Run({0.02, 0.0, 7}), 7);
    EXPECT_EQ(engine::Time::frameCount(), 127);
    EXPECT_EQ(probe.quits, 0); // limits end a run; only a quit request quits
}

TEST(FrameLoop, QuitRequestEndsTheRunAndTellsTheGameUnlessTheCallerDoes) {
    for (const bool sendQuit : {true, false}) {
        engine::Runtime runtime;
        runtime.scenes().LoadScene({"loop", {}});
        QuitProbe probe;
        runtime.AddSystem(probe);
        engine::FrameLoop loop(runtime, nullptr, nullptr);
        loop.frameEnded.Subscribe([&](double) {
            if (loop.framesRun() == 5) {
                loop.RequestQuit();
            }
        });
        EXPECT_EQ(
            loop.Run({.fixedFrameSeconds = 1.0 / 60.0, .runFrames = 1000, .sendQuit = sendQuit}),
            5);
        EXPECT_TRUE(loop.quitRequested());
        EXPECT_EQ(probe.quits, sendQuit ? 1 : 0) << "sendQuit " << sendQuit;
    }
}

// The browser's shape: the host calls one pass at a time and does the waiting itself.
TEST(FrameLoop, PassesDrivenByTheHostRunWhatRunRuns) {
    engine::Runtime runtime;
    runtime.scenes().LoadScene({"loop", {}});
    QuitProbe probe;
    runtime.AddSystem(probe);
    engine::FrameLoop loop(runtime, nullptr, nullptr);

    loop.Begin({.fixedFrameSeconds = 0.02, .runFrames = 4});
    double wait = -1.0;
    int passes = 0;
    while (loop.Frame(wait)) {
        EXPECT_EQ(wait, 0.0) << "fixed steps never wait";
        ++passes;
    }
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(probe.renders, 4) << "the pass that ends the run draws nothing";
    EXPECT_FALSE(loop.Frame(wait)) << "an ended run stays ended";
    EXPECT_EQ(loop.End(), 4);

    engine::Time::SetTargetFrameRate(50);
    loop.Begin({.runFrames = 3});
    std::vector<double> waits;
    while (loop.Frame(wait)) {
        waits.push_back(wait);
    }
    ASSERT_EQ(waits.size(), 3u);
    // The first pass of a run takes microseconds of the 20 ms period; the host was told to wait.
    EXPECT_GT(waits[0], 0.0);
    for (double w : waits) {
        EXPECT_GE(w, 0.0);
    }
    loop.RequestQuit();
    EXPECT_FALSE(loop.Frame(wait));
    EXPECT_EQ(loop.End(), 3);
    EXPECT_EQ(probe.quits, 1) << "End tells the game it quits, as Run does";
}

TEST(FrameLoop, RealTimeModeKeepsTheTargetFrameRate) {
    engine::Runtime runtime;
    runtime.scenes().LoadScene({"loop", {}});
    engine::Time::SetTargetFrameRate(50);
    engine::FrameLoop loop(runtime, nullptr, nullptr);
    std::vector<double> steps;
    loop.frameEnded.Subscribe([&](double dt) { steps.push_back(dt); });
    loop.Run({0.0, 0.0, 6});
    ASSERT_EQ(steps.size(), 6u);
    // Frames start on a grid a period apart that only ever moves later, so five frames take at
    // least five periods (a loaded machine may stretch single frames; without pacing the five
    // would take microseconds).
    double five = 0.0;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        five += steps[i];
    }
    EXPECT_GE(five, 5 * 0.02 - 0.0005);
}

} // namespace
