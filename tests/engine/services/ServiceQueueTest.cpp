/*
 * Checks when a ServiceQueue runs posted work and when it must not. The fixture registers the
 * queue as a system of a Runtime, so each step drains it at the start of the frame, before any
 * Update. Work is posted with an owner and a delay, and the callbacks write frame numbers or
 * letters that reveal the order. The tests count on the first step being frame 1.
 */
#include "engine/services/ServiceQueue.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::ServiceQueue;

namespace {

constexpr double STEP = 1.0 / 60.0;

class ServiceQueueTest : public ::testing::Test {
protected:
    ServiceQueueTest() { runtime.AddSystem(queue); }
    ~ServiceQueueTest() override {
        runtime.RemoveSystem(queue);
        engine::Time::SetTimeScale(1.0f);
    }
    // Declared before the runtime, like the queue, so both outlive it when members are destroyed
    // in reverse order. Poster components hold references to them.
    std::vector<std::string> journal;
    ServiceQueue queue;
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scenes().LoadScene({"test", {}});
};

// Posts from its Update in the first frame and writes each Update into the journal.
class Poster : public engine::Behaviour {
public:
    Poster(ServiceQueue& queue, std::vector<std::string>& journal)
        : _queue(queue), _journal(journal) {}
    void Update() override {
        const long frame = engine::Time::frameCount();
        _journal.push_back("update " + std::to_string(frame));
        if (frame == 1) {
            _queue.Post(this, 0.0f, [this] {
                _journal.push_back("answer in " + std::to_string(engine::Time::frameCount()));
            });
        }
    }

private:
    ServiceQueue& _queue;
    std::vector<std::string>& _journal;
};

} // namespace

// Frame 1 updates and posts. Frame 2 first drains the queue and then updates, which puts the
// answer between the two updates.
TEST_F(ServiceQueueTest, AnswersComeAtTheStartOfTheNextFrameNeverInThePostingFrame) {
    scene.CreateObject("poster").AddComponent<Poster>(queue, journal);
    runtime.Step(STEP);
    runtime.Step(STEP);
    EXPECT_EQ(journal, (std::vector<std::string>{"update 1", "answer in 2", "update 2"}));

    // Posted between frames: not run by the post, run by the next frame.
    bool ran = false;
    queue.Post(this, 0.0f, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(queue.PendingCount(), 1u);
    runtime.Step(STEP);
    EXPECT_TRUE(ran);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST_F(ServiceQueueTest, DelaysAreRealSecondsAndIgnoreThePausedGameClock) {
    engine::Time::SetTimeScale(0.0f);
    // Zero means "not run yet", which works because frames count from 1.
    int ranInFrame = 0;
    queue.Post(this, 0.5f, [&] { ranInFrame = static_cast<int>(engine::Time::frameCount()); });
    testsupport::StepUntil(runtime, 40, STEP, [&] { return ranInFrame != 0; });
    // 0.5 s at 60 frames a second: frame 30, or 31 when the summed steps fall just short.
    EXPECT_GE(ranInFrame, 30);
    EXPECT_LE(ranInFrame, 31);
    // The game clock has not moved although the delay ran out, so the queue cannot be counting in
    // game time.
    EXPECT_EQ(engine::Time::time(), 0.0f);
}

TEST_F(ServiceQueueTest, WorkDueInOneFrameRunsByDueTimeThenPostingOrder) {
    std::string order;
    queue.Post(this, 0.2f, [&] { order += 'A'; });
    queue.Post(this, 0.0f, [&] { order += 'B'; });
    queue.Post(this, 0.1f, [&] { order += 'C'; });
    queue.Post(this, 0.0f, [&] { order += 'D'; });
    queue.Post(this, 5.0f, [&] { order += 'E'; });
    // One long step makes four posts due together: B and D at 0 s in posting order, then C at 0.1
    // s and A at 0.2 s. E, due at 5 s, stays pending.
    runtime.Step(0.3);
    EXPECT_EQ(order, "BDCA");
    EXPECT_EQ(queue.PendingCount(), 1u);
}

// If new work ran in the same drain, a callback that keeps posting itself would never let the
// frame end.
TEST_F(ServiceQueueTest, WorkPostedByWorkWaitsForTheNextFrame) {
    std::vector<long> frames;
    queue.Post(this, 0.0f, [&] {
        frames.push_back(engine::Time::frameCount());
        queue.Post(this, 0.0f, [&] { frames.push_back(engine::Time::frameCount()); });
    });
    runtime.Step(STEP);
    runtime.Step(STEP);
    EXPECT_EQ(frames, (std::vector<long>{1, 2}));
}

TEST_F(ServiceQueueTest, CancelledOwnersAreNotCalledBackEvenLaterInTheSameFrame) {
    // An owner is known by its address alone, so two plain integers will do.
    int owner = 0;
    int other = 0;
    std::string order;
    queue.Post(&other, 0.0f, [&] {
        order += 'x';
        queue.CancelOwner(&owner); // the owner goes away while the frame drains
    });
    queue.Post(&owner, 0.0f, [&] { order += 'o'; });
    queue.Post(&owner, 1.0f, [&] { order += 'O'; });
    queue.Post(&other, 0.0f, [&] { order += 'y'; });
    // 90 frames are 1.5 s, enough to pass the 1 s delay of 'O'. Cancelling has to drop both that
    // later post and 'o', already due in the running drain, while 'y' of the other owner still
    // runs.
    testsupport::StepFrames(runtime, 90, STEP);
    EXPECT_EQ(order, "xy");
    EXPECT_EQ(queue.PendingCount(), 0u);
}

namespace {

// A system that runs before the queue in each frame start and posts from there.
class EarlyPoster : public engine::EngineSystem {
public:
    EarlyPoster(ServiceQueue& queue, std::vector<long>& answers)
        : _queue(queue), _answers(answers) {}
    void OnFrameStart() override {
        // Posts once, so exactly one answer is expected.
        if (engine::Time::frameCount() == 1) {
            _queue.Post(this, 0.0f, [this] { _answers.push_back(engine::Time::frameCount()); });
        }
    }

private:
    ServiceQueue& _queue;
    std::vector<long>& _answers;
};

} // namespace

TEST_F(ServiceQueueTest, APostFromEarlierInTheSameFrameStartWaitsForTheNextFrame) {
    std::vector<long> answers;
    EarlyPoster early(queue, answers);
    // Systems start their frame in the order they were added. The fixture added the queue first,
    // so it is taken out and added again behind the early poster. The post then arrives just
    // before the drain of the same frame and must still wait.
    runtime.RemoveSystem(queue);
    runtime.AddSystem(early);
    runtime.AddSystem(queue);
    runtime.Step(STEP);
    EXPECT_TRUE(answers.empty()) << "answered in the frame that asked";
    runtime.Step(STEP);
    EXPECT_EQ(answers, (std::vector<long>{2}));
    // The poster is a local and the runtime outlives it, so it has to be taken out before the test
    // returns.
    runtime.RemoveSystem(early);
}
