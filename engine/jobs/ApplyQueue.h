#pragma once
// Finished jobs wait here until the main thread applies them. The pool has one for general
// use; a subsystem that must apply its results at a chosen point of the frame (the terrain
// hands meshes over before running dig callbacks) owns its own queue.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine::jobs {

class Job;
class JobPool;

class ApplyQueue {
public:
    ApplyQueue();
    ApplyQueue(const ApplyQueue&) = delete;
    ApplyQueue& operator=(const ApplyQueue&) = delete;
    // The owner makes sure no job bound here is still in flight (JobPool::CancelAll, then
    // WaitUntilDrained); finished jobs still waiting are discarded.
    ~ApplyQueue();

    // Main thread: Apply() (or Discard() for cancelled jobs) every job that has finished, in
    // the order they finished. Returns how many were handled. Jobs that finish while this
    // runs wait for the next call.
    std::size_t ApplyFinished();

    // Blocks up to `timeout` until at least one finished job waits here; true if one does.
    // Where waiters run jobs (see JobPool.h), runs one of this queue's queued jobs instead
    // of blocking when there is one.
    bool WaitForFinished(std::chrono::microseconds timeout);
    // Blocks until every job submitted to this queue has finished running (not applied yet);
    // where waiters run jobs, runs the queued ones itself and blocks only for running ones.
    void WaitUntilDrained();

    // Jobs submitted here that have not reached the finished list yet.
    [[nodiscard]] std::size_t inFlight() const;
    // Finished jobs waiting for ApplyFinished().
    [[nodiscard]] std::size_t finishedWaiting() const;

private:
    friend class JobPool;

    void _Submitted(JobPool* pool);
    void _Finished(Job* job);
    // Runs one queued job of this queue on the calling thread if this thread may (and, when
    // asked, only while no finished job waits here).
    bool _RunOneQueued(bool unlessFinished);

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Job*> _finished; // guarded by _mutex
    std::vector<Job*> _applying; // main thread only; swapped with _finished
    std::size_t _inFlight = 0;   // guarded by _mutex
    // The pool its jobs were last submitted to (guarded by _mutex); used only while a job
    // is in flight here, so while the pool lives.
    JobPool* _pool = nullptr;
};

} // namespace engine::jobs
