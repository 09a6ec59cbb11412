#pragma once
// A small pool of worker threads. Jobs run by priority (higher first, equal priorities in
// submission order); each finished job goes to an ApplyQueue whose owner applies it on the
// main thread. Submit and Cancel may be called from any thread, including from a running job.
//
// Where the program has no threads (a browser page that is not cross-origin isolated has no
// shared memory), or when asked, the pool has no workers: each job runs on the submitting
// thread inside Submit, in submission order whatever its priority, and is applied as usual.
//
// A browser's main thread cannot sleep: a blocking wait there spins until the workers are
// done. With m_waitersRunJobs a thread that waits on an ApplyQueue runs that queue's queued
// jobs itself, in priority order, and waits only for those already running on a worker.

#include "engine/jobs/ApplyQueue.h"
#include "engine/jobs/Job.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace engine::jobs {

struct JobPoolSettings {
    int m_workerCount = 0;             // threads; 0 = hardware threads - 1 (at least 1)
    bool m_inline = false;             // no workers: jobs run inside Submit
    bool m_waitersRunJobs = false;     // any thread waiting on a queue runs its queued jobs
    std::size_t m_queueReserve = 1024; // queued jobs held without reallocating
};

class JobPool {
public:
    explicit JobPool(const JobPoolSettings& settings = {});
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;
    // Cancels every queued job, waits for running ones and discards them all on this thread.
    ~JobPool();

    // The job is not owned: it must live until its Apply()/Discard() has run. `queue`
    // defaults to the pool's own queue (applied by ApplyFinished()).
    void Submit(Job& job, int priority = 0, ApplyQueue* queue = nullptr);
    // Owned: deleted after Apply()/Discard().
    void Submit(std::unique_ptr<Job> job, int priority = 0, ApplyQueue* queue = nullptr);
    // Several unowned jobs at once, under one lock. Waking a sleeping worker costs the waker
    // a system call (tens of microseconds on some virtual machines), so the submitter wakes
    // one worker and each worker that finds more work queued wakes the next.
    void SubmitBatch(std::span<Job* const> jobs, int priority = 0, ApplyQueue* queue = nullptr);

    // Cancels every queued or running job bound for `queue`. Queued ones are handed to the
    // queue at once (to be discarded); running ones finish early if they poll IsCancelled().
    void CancelAll(ApplyQueue& queue);

    // Main thread: applies finished jobs of the pool's own queue.
    std::size_t ApplyFinished() { return _mainQueue.ApplyFinished(); }
    [[nodiscard]] ApplyQueue& mainQueue() { return _mainQueue; }
    [[nodiscard]] int workerCount() const { return static_cast<int>(_workers.size()); }
    [[nodiscard]] bool runsInline() const { return _inline; }
    // False where creating a thread cannot work (a build or a page without threads).
    [[nodiscard]] static bool ThreadsAvailable();

private:
    friend class ApplyQueue;

    struct Entry {
        int m_priority;
        std::uint64_t m_order;
        Job* m_job;
    };
    struct EntryLess {
        bool operator()(const Entry& a, const Entry& b) const {
            if (a.m_priority != b.m_priority) {
                return a.m_priority < b.m_priority;
            }
            return a.m_order > b.m_order;
        }
    };

    void _Submit(Job& job, bool owned, int priority, ApplyQueue* queue);
    void _Prepare(Job& job, bool owned, ApplyQueue* queue);
    void _WorkerLoop(std::size_t index);
    void _RunInline(Job& job);
    // A waiter on `queue`: whether this thread runs the queue's jobs rather than block.
    [[nodiscard]] bool _WaiterRuns() const;
    // Takes the first queued job bound for `queue` and runs it on this thread; false when
    // none is queued (or another waiter is running one).
    bool _RunQueuedFor(ApplyQueue& queue);

    ApplyQueue _mainQueue;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<Entry> _heap;     // guarded by _mutex
    std::vector<Job*> _running;   // one slot per worker, guarded by _mutex
    std::uint64_t _nextOrder = 0; // guarded by _mutex
    bool _stopping = false;       // guarded by _mutex
    bool _inline = false;
    bool _waitersRunJobs = false;
    Job* _waiterJob = nullptr; // the job a waiter runs, guarded by _mutex
    std::vector<std::thread> _workers;
};

} // namespace engine::jobs
