#pragma once
// One unit of background work with the engine's single threading shape: Run() on a worker
// thread, then Apply() on the main thread (from ApplyQueue::ApplyFinished), or Discard()
// instead when the job was cancelled.
//
// Who touches what:
//   Run()            worker thread, once per submission.
//   Apply/Discard()  the thread that calls ApplyQueue::ApplyFinished (the main thread),
//                    exactly once per submission, after Run() has returned or was skipped.
//   Cancel()         any thread, any time while submitted; harmless afterwards.
// A job may be submitted again from its own Apply()/Discard() (that is how owners recycle them).

#include <atomic>
#include <cstdint>

namespace engine::jobs {

class ApplyQueue;
class JobPool;

class Job {
public:
    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    virtual ~Job() = default;

    // Worker thread. Long jobs poll IsCancelled() and return early.
    virtual void Run() = 0;
    // Main thread, only when Run() completed and the job was not cancelled.
    virtual void Apply() = 0;
    // Main thread, in place of Apply() for a cancelled job (whether or not Run() ran).
    virtual void Discard() {}

    // Asks the job to stop: a queued job will not run, a running one sees IsCancelled(), and
    // in either case its result is discarded instead of applied.
    void Cancel() noexcept { _cancelled.store(true, std::memory_order_release); }
    [[nodiscard]] bool IsCancelled() const noexcept {
        return _cancelled.load(std::memory_order_acquire);
    }
    // True from Submit until just before Apply()/Discard() runs.
    [[nodiscard]] bool IsInFlight() const noexcept {
        return _inFlight.load(std::memory_order_acquire);
    }

private:
    friend class ApplyQueue;
    friend class JobPool;

    std::atomic<bool> _cancelled{false};
    std::atomic<bool> _inFlight{false};
    bool _owned = false;          // deleted by the queue after Apply/Discard
    ApplyQueue* _queue = nullptr; // where the finished job goes; set at Submit
};

} // namespace engine::jobs
