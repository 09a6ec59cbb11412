/*
 * Drives the job pool through its public calls and checks in which order, on which thread and how
 * often the hooks of a job run. A submitted job has Run called on a worker, or on the calling
 * thread for inline pools and for waiters that may run jobs. It then waits in an ApplyQueue until
 * ApplyFinished calls Apply, or Discard if it was cancelled. The tests share one pattern: a Gate
 * holds the single worker, jobs pile up behind it, the gate opens, the queue is drained, and the
 * ids collected in a Log are compared. Reading the log without its lock relies on that draining.
 */
#include "engine/jobs/JobPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::jobs {
namespace {

using namespace std::chrono_literals;

// Records into a shared log where and when each hook ran.
struct Log {
    // Guards m_ran alone, which workers append to. The other lists are filled from Apply and
    // Discard, which run on the test's own thread inside ApplyFinished, so they go without a lock.
    std::mutex m_mutex;
    std::vector<int> m_ran;
    std::vector<int> m_applied;
    std::vector<int> m_discarded;
    std::vector<std::thread::id> m_applyThreads;
};

class RecordingJob : public Job {
public:
    // The job keeps a reference to the log, so the log must outlive it. With an empty body, Run
    // just records the id.
    RecordingJob(Log& log, int id, std::function<void(RecordingJob&)> body = {})
        : m_log(log), m_id(id), m_body(std::move(body)) {}
    void Run() override {
        if (m_body) {
            m_body(*this);
        }
        // Taken only after the body has returned. A body may block on a gate or, in an inline
        // pool, submit another RecordingJob that locks this same mutex on the same thread, which
        // would deadlock if it were already held. It also means that an id is logged when a job
        // ends, not when it starts.
        std::lock_guard lock(m_log.m_mutex);
        m_log.m_ran.push_back(m_id);
    }
    void Apply() override {
        m_log.m_applied.push_back(m_id);
        m_log.m_applyThreads.push_back(std::this_thread::get_id());
    }
    void Discard() override { m_log.m_discarded.push_back(m_id); }

    Log& m_log;
    int m_id;
    std::function<void(RecordingJob&)> m_body;
};

// Holds the only worker of a pool busy until Open() so that later submissions queue up.
class Gate {
public:
    // Called from the body of the blocking job. Setting m_entered under the lock before waiting
    // lets WaitEntered see it whether it is called earlier or later, and the predicate on m_open
    // makes an Open that came first let the job straight through.
    void Wait() {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_open; });
    }
    void WaitEntered() {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return m_entered; });
    }
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    // Serves both conditions, entered and open, hence notify_all together with a predicate in each
    // wait.
    std::condition_variable m_cv;
    // Neither flag is ever set back to false, so a gate works once and each test makes its own.
    bool m_entered = false;
    bool m_open = false;
};

// Alternates short waits with applying, for jobs whose Apply submits more work: draining the queue
// once would miss those later rounds. The deadline turns a hang into a failure after ten seconds.
// ASSERT_TRUE leaves only this helper, so the calling test goes on to its own checks.
void ApplyUntil(ApplyQueue& queue, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        queue.WaitForFinished(1ms);
        queue.ApplyFinished();
    }
    ASSERT_TRUE(done()) << "jobs did not finish in time";
}

TEST(JobPool, RunsByPriorityThenSubmissionOrderAndAppliesOnlyWhenAsked) {
    // A single worker makes the run order predictable; with two, neighbouring jobs could finish in
    // either order.
    JobPool pool({.m_workerCount = 1});
    Log log;
    Gate gate;
    RecordingJob blocker(log, 0, [&](RecordingJob&) { gate.Wait(); });
    pool.Submit(blocker);
    // The blocker must already be running before the rest is submitted. Were it still queued at
    // priority 0, jobs 2, 4 and 6 would overtake it and the order expected below would not hold.
    gate.WaitEntered();

    // (id, priority) in submission order.
    const std::vector<std::pair<int, int>> submitted = {{1, 0}, {2, 5},  {3, 0},
                                                        {4, 5}, {5, -3}, {6, 1}};
    std::vector<std::unique_ptr<RecordingJob>> jobs;
    for (auto [id, priority] : submitted) {
        jobs.push_back(std::make_unique<RecordingJob>(log, id));
        pool.Submit(*jobs.back(), priority);
    }
    gate.Open();
    pool.mainQueue().WaitUntilDrained();

    // The blocker 0 was already running. Then come priority 5 (2, 4), priority 1 (6), priority 0
    // (1, 3) and priority -3 (5), with equal priorities in submission order.
    const std::vector<int> expectedRun = {0, 2, 4, 6, 1, 3, 5};
    EXPECT_EQ(log.m_ran, expectedRun);
    EXPECT_TRUE(log.m_applied.empty()) << "results must wait for ApplyFinished";

    // Seven is the blocker plus the six queued jobs.
    EXPECT_EQ(pool.ApplyFinished(), 7u);
    EXPECT_EQ(log.m_applied, expectedRun) << "applied in the order they finished";
    for (std::thread::id id : log.m_applyThreads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    EXPECT_EQ(pool.ApplyFinished(), 0u);
}

TEST(JobPool, CancelledJobsAreDiscardedNeverApplied) {
    JobPool pool({.m_workerCount = 1});
    Log log;
    Gate gate;
    std::atomic<bool> sawCancel{false};

    // Running when cancelled: polls and stops early.
    RecordingJob running(log, 1, [&](RecordingJob& self) {
        gate.Wait();
        // Read after the gate has opened. Cancel is called before Open, so the running job is
        // certain to see the flag.
        sawCancel = self.IsCancelled();
    });
    RecordingJob queued(log, 2);   // cancelled before it starts
    RecordingJob finished(log, 3); // cancelled after Run, before Apply
    RecordingJob kept(log, 4);
    pool.Submit(running);
    gate.WaitEntered();
    pool.Submit(queued);
    pool.Submit(kept);
    // The worker is still held at the gate, so this job cannot have started yet.
    queued.Cancel();
    running.Cancel();
    gate.Open();
    pool.mainQueue().WaitUntilDrained();
    // Submitted and drained separately so that its Run is over when Cancel comes, while its Apply
    // is still to come.
    pool.Submit(finished);
    pool.mainQueue().WaitUntilDrained();
    finished.Cancel();

    pool.ApplyFinished();
    EXPECT_TRUE(sawCancel);
    // Job 1 is logged although it was cancelled, because cancelling does not interrupt a Run that
    // has begun. Job 3 comes last because it was submitted after the first drain.
    EXPECT_EQ(log.m_ran, (std::vector<int>{1, 4, 3})) << "a job cancelled while queued never runs";
    EXPECT_EQ(log.m_applied, (std::vector<int>{4}));
    // Sorted because the test checks which jobs are discarded, not in what order.
    std::vector<int> discarded = log.m_discarded;
    std::sort(discarded.begin(), discarded.end());
    EXPECT_EQ(discarded, (std::vector<int>{1, 2, 3}));
}

TEST(JobPool, CancelAllOnlyTouchesJobsOfThatQueue) {
    JobPool pool({.m_workerCount = 1});
    Log log;
    Gate gate;
    ApplyQueue mine;
    RecordingJob blocker(log, 0, [&](RecordingJob&) { gate.Wait(); });
    RecordingJob a(log, 1), b(log, 2), other(log, 3);
    // The third argument picks the queue that receives the finished job; without it the job goes
    // to the pool's main queue.
    pool.Submit(blocker, 0, &mine);
    gate.WaitEntered();
    pool.Submit(a, 0, &mine);
    pool.Submit(other);
    pool.Submit(b, 0, &mine);

    // Reaches the running blocker as well as a and b, which are still queued. The job called other
    // sits between them in submission order but belongs to the main queue, so it must survive.
    pool.CancelAll(mine);
    EXPECT_TRUE(blocker.IsCancelled());
    gate.Open();
    // Has to return although a and b never run: a cancelled job still counts as done for its
    // queue. Each queue is then drained and applied on its own.
    mine.WaitUntilDrained();
    pool.mainQueue().WaitUntilDrained();
    mine.ApplyFinished();
    pool.ApplyFinished();

    EXPECT_EQ(log.m_applied, (std::vector<int>{3}));
    std::vector<int> discarded = log.m_discarded;
    std::sort(discarded.begin(), discarded.end());
    EXPECT_EQ(discarded, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.m_ran, (std::vector<int>{0, 3})) << "cancelled queued jobs never run";
}

// A batch is handed out under one wake-up; the workers pass it on. Jobs that each wait for
// all the others to start only finish if every worker was woken.
TEST(JobPool, ABatchWakesAsManyWorkersAsItHasJobs) {
    constexpr int WORKERS = 4;
    JobPool pool({.m_workerCount = WORKERS});
    Log log;
    std::mutex mutex;
    std::condition_variable cv;
    int started = 0;
    std::atomic<int> metAll{0};
    std::vector<std::unique_ptr<RecordingJob>> jobs;
    // Holds plain pointers, so the batch takes no ownership; the jobs vector keeps the objects
    // alive until the test ends.
    std::vector<Job*> batch;
    for (int i = 0; i < WORKERS; ++i) {
        jobs.push_back(std::make_unique<RecordingJob>(log, i, [&](RecordingJob&) {
            std::unique_lock lock(mutex);
            ++started;
            cv.notify_all();
            // The wait releases the mutex, which lets the other bodies count themselves in. If
            // only three workers woke, started would stay at 3 until a wait timed out and freed a
            // worker for the fourth job, so metAll would end below 4.
            if (cv.wait_for(lock, 5s, [&] { return started == WORKERS; })) {
                ++metAll;
            }
        }));
        batch.push_back(jobs.back().get());
    }
    pool.SubmitBatch(batch, 3);
    pool.mainQueue().WaitUntilDrained();
    EXPECT_EQ(metAll.load(), WORKERS) << "some workers slept through the batch";
    EXPECT_EQ(pool.ApplyFinished(), static_cast<std::size_t>(WORKERS));
    EXPECT_EQ(log.m_applied.size(), static_cast<std::size_t>(WORKERS));
}

// Counts destructor calls. The counter is held by reference and must outlive the pool, which may
// delete jobs as late as its own destruction.
class CountingJob : public Job {
public:
    explicit CountingJob(std::atomic<int>& destroyed) : m_destroyed(destroyed) {}
    ~CountingJob() override { ++m_destroyed; }
    void Run() override {}
    void Apply() override {}
    std::atomic<int>& m_destroyed;
};

TEST(JobPool, OwnedJobsAreDeletedAfterApplyOrDiscard) {
    std::atomic<int> destroyed{0};
    {
        JobPool pool({.m_workerCount = 2});
        for (int i = 0; i < 20; ++i) {
            // Passing a unique_ptr hands the job over to the pool, while the reference form of
            // Submit leaves it with the caller.
            pool.Submit(std::make_unique<CountingJob>(destroyed));
        }
        pool.mainQueue().WaitUntilDrained();
        EXPECT_EQ(destroyed.load(), 0) << "owned jobs live until applied";
        pool.ApplyFinished();
        EXPECT_EQ(destroyed.load(), 20);
        for (int i = 0; i < 5; ++i) {
            pool.Submit(std::make_unique<CountingJob>(destroyed));
        }
        // Destroying the pool with jobs queued or unapplied discards and deletes them.
    }
    EXPECT_EQ(destroyed.load(), 25);
}

// A job that resubmits itself from Apply, the way owners recycle long-lived jobs, and a job
// that submits follow-up work from its worker.
TEST(JobPool, JobsMayBeResubmittedFromApplyAndSubmittedFromWorkers) {
    JobPool pool({.m_workerCount = 3});
    // The run counter is atomic because Run happens on workers, whereas the apply counter is
    // touched only on the thread that calls ApplyFinished.
    struct Chain : Job {
        JobPool* m_pool = nullptr;
        std::atomic<int> m_runs{0};
        int m_applies = 0;
        void Run() override { ++m_runs; }
        void Apply() override {
            // Applies 1 to 4 submit the job again and the fifth does not, so it runs exactly five
            // times. This needs the pool to accept a job again while its own Apply is still
            // executing.
            if (++m_applies < 5) {
                m_pool->Submit(*this);
            }
        }
    } chain;
    chain.m_pool = &pool;

    std::atomic<int> children{0};
    // Keeps a pointer to the counter rather than to its parent, since the pool owns the parent and
    // may delete it before the children are applied.
    struct Child : Job {
        std::atomic<int>* m_count;
        explicit Child(std::atomic<int>* c) : m_count(c) {}
        void Run() override {}
        void Apply() override { ++*m_count; }
    };
    struct Parent : Job {
        JobPool* m_pool;
        std::atomic<int>* m_count;
        Parent(JobPool* p, std::atomic<int>* c) : m_pool(p), m_count(c) {}
        void Run() override {
            for (int i = 0; i < 10; ++i) {
                m_pool->Submit(std::make_unique<Child>(m_count), 1);
            }
        }
        void Apply() override {}
    };
    pool.Submit(chain);
    pool.Submit(std::make_unique<Parent>(&pool, &children));
    ApplyUntil(pool.mainQueue(), [&] { return chain.m_applies == 5 && children == 10; });
    EXPECT_EQ(chain.m_runs.load(), 5);
}

// Without threads: every job runs inside Submit on the caller's thread, in submission order
// whatever its priority; applying, discarding, resubmitting and nesting work as with workers.
TEST(JobPool, InlinePoolRunsEachJobInsideSubmitInSubmissionOrder) {
    // Inline mode wins over the worker count: four are asked for, yet workerCount reports 0.
    JobPool pool({.m_workerCount = 4, .m_inline = true});
    EXPECT_TRUE(pool.runsInline());
    EXPECT_EQ(pool.workerCount(), 0);
    Log log;
    std::vector<std::thread::id> runThreads;
    std::vector<std::unique_ptr<RecordingJob>> jobs;
    // The body is captured by copy because the parameter is gone once make returns. The returned
    // reference stays valid while the vector grows, as the vector holds pointers and the jobs
    // themselves do not move.
    auto make = [&](int id, std::function<void(RecordingJob&)> body = {}) -> RecordingJob& {
        jobs.push_back(std::make_unique<RecordingJob>(log, id, [&, body](RecordingJob& self) {
            runThreads.push_back(std::this_thread::get_id());
            if (body) {
                body(self);
            }
        }));
        return *jobs.back();
    };
    RecordingJob& low = make(1);
    RecordingJob& high = make(2);
    RecordingJob& child = make(4);
    // The child is submitted while its parent is still in Run, so one Submit nests inside another
    // on the same thread.
    RecordingJob& parent = make(3, [&](RecordingJob&) { pool.Submit(child, 9); });
    pool.Submit(low, -5);
    EXPECT_EQ(log.m_ran, std::vector<int>{1}) << "ran inside Submit";
    pool.Submit(high, 5);
    pool.Submit(parent);
    Job* batch[] = {&make(5), &make(6)};
    pool.SubmitBatch(batch, 3);
    // A job nested in another's Run finishes first: 4 is logged before 3.
    EXPECT_EQ(log.m_ran, (std::vector<int>{1, 2, 4, 3, 5, 6}));
    for (std::thread::id id : runThreads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    EXPECT_TRUE(log.m_applied.empty()) << "results still wait for ApplyFinished";

    high.Cancel(); // after Run, before Apply
    // Discarded jobs count too: five applied plus job 2 make six.
    EXPECT_EQ(pool.ApplyFinished(), 6u);
    EXPECT_EQ(log.m_applied, (std::vector<int>{1, 4, 3, 5, 6}));
    EXPECT_EQ(log.m_discarded, std::vector<int>{2});
}

TEST(JobPool, InlinePoolTakesResubmissionsFromApply) {
    JobPool pool({.m_inline = true});
    struct Chain : Job {
        JobPool* m_pool = nullptr;
        int m_runs = 0;
        int m_applies = 0;
        void Run() override { ++m_runs; }
        void Apply() override {
            if (++m_applies < 5) {
                m_pool->Submit(*this);
            }
        }
    } chain;
    chain.m_pool = &pool;
    pool.Submit(chain);
    // Submitting from Apply runs the job at once, so it is finished again while ApplyFinished is
    // still busy. The loop works whether that call picks it up or leaves it for the next one, and
    // its bound of ten keeps a lost job from looping forever.
    for (int i = 0; i < 10 && chain.m_applies < 5; ++i) {
        pool.ApplyFinished();
    }
    EXPECT_EQ(chain.m_runs, 5);
    EXPECT_EQ(chain.m_applies, 5);
    EXPECT_FALSE(chain.IsInFlight());
}

// A waiter that may run jobs (the browser's main thread, which cannot sleep) runs the queued
// jobs of the queue it waits on itself, by priority, while the only worker is held busy by
// another queue's job; one that may not leaves them to the worker. The gate opens on its own
// after a while so that a waiter that wrongly blocks fails the checks instead of hanging.
TEST(JobPool, AWaiterThatMayRunJobsRunsItsQueuesQueuedJobsItself) {
    struct Case {
        bool m_waitersRun;
        std::vector<int> m_expectedRun; // the blocker (0) on the worker, the rest as waited
        bool m_ranHere;
    };
    // With waiters running jobs, this thread takes job 2 (priority 5), then 1 and 3, and the
    // blocker is logged last when the gate opens. Otherwise the blocker has to end first, and the
    // worker then runs the same three in the same order.
    const Case cases[] = {
        {true, {2, 1, 3, 0}, true},
        {false, {0, 2, 1, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_waitersRun ? "waiters run jobs" : "waiters block");
        JobPool pool({.m_workerCount = 1, .m_waitersRunJobs = c.m_waitersRun});
        Log log;
        Gate gate;
        // Needed because the recording body runs on the worker in one case and on this thread in
        // the other.
        std::mutex threadsMutex;
        std::vector<std::thread::id> runThreads;
        auto record = [&](RecordingJob&) {
            std::lock_guard lock(threadsMutex);
            runThreads.push_back(std::this_thread::get_id());
        };
        ApplyQueue other;
        ApplyQueue mine;
        RecordingJob blocker(log, 0, [&](RecordingJob&) { gate.Wait(); });
        pool.Submit(blocker, 9, &other);
        gate.WaitEntered();
        RecordingJob a(log, 1, record), b(log, 2, record), d(log, 3, record);
        pool.Submit(a, 0, &mine);
        pool.Submit(b, 5, &mine);
        pool.Submit(d, 0, &mine);
        // Opens the gate from a separate thread, since this one may be blocked in WaitUntilDrained
        // at that time.
        auto opener = std::async(std::launch::async, [&gate] {
            std::this_thread::sleep_for(2s);
            gate.Open();
        });

        mine.WaitUntilDrained();
        // Zero although three results still wait to be applied: a job stops counting here once it
        // has finished, not once it has been applied.
        EXPECT_EQ(mine.inFlight(), 0u);
        opener.get();
        other.WaitUntilDrained();
        EXPECT_EQ(log.m_ran, c.m_expectedRun);
        // Without this check, an empty list would let the loop below pass without comparing a
        // single thread.
        ASSERT_EQ(runThreads.size(), 3u);
        for (std::thread::id id : runThreads) {
            EXPECT_EQ(id == std::this_thread::get_id(), c.m_ranHere);
        }
        EXPECT_EQ(mine.ApplyFinished(), 3u);
        EXPECT_EQ(other.ApplyFinished(), 1u);
        // The same in both cases, since mine is applied before other whatever the run order was.
        EXPECT_EQ(log.m_applied, (std::vector<int>{2, 1, 3, 0}));
    }
}

// WaitForFinished runs one queued job and returns with it finished; a job cancelled while
// queued is handed over without running. (The gate opens on its own, as above.)
TEST(JobPool, AWaiterRunsOneQueuedJobPerWaitForFinished) {
    JobPool pool({.m_workerCount = 1, .m_waitersRunJobs = true});
    Log log;
    Gate gate;
    ApplyQueue other;
    ApplyQueue mine;
    RecordingJob blocker(log, 0, [&](RecordingJob&) { gate.Wait(); });
    pool.Submit(blocker, 0, &other);
    gate.WaitEntered();
    RecordingJob a(log, 1), b(log, 2), cancelled(log, 3);
    pool.Submit(a, 0, &mine);
    pool.Submit(b, 0, &mine);
    pool.Submit(cancelled, 0, &mine);
    cancelled.Cancel();
    auto opener = std::async(std::launch::async, [&gate] {
        std::this_thread::sleep_for(2s);
        gate.Open();
    });

    // The timeout is zero and the worker is held, so a true result means that the caller ran job 1
    // itself.
    EXPECT_TRUE(mine.WaitForFinished(0us));
    EXPECT_EQ(log.m_ran, std::vector<int>{1});
    EXPECT_EQ(mine.finishedWaiting(), 1u);
    EXPECT_TRUE(mine.WaitForFinished(0us)) << "a finished job waits: nothing more is run";
    EXPECT_EQ(log.m_ran, std::vector<int>{1});
    EXPECT_EQ(mine.ApplyFinished(), 1u);
    mine.WaitUntilDrained();
    // The blocker's id is absent because it is logged only after its gate opens. Draining ran job
    // 2 and handed over job 3 without running it, so two jobs are applied or discarded next.
    EXPECT_EQ(log.m_ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(mine.ApplyFinished(), 2u);
    EXPECT_EQ(log.m_discarded, std::vector<int>{3});
    opener.get();
    other.WaitUntilDrained();
    // Empties the queue before the blocker, a local of this test, goes out of scope.
    other.ApplyFinished();
}

} // namespace
} // namespace engine::jobs
