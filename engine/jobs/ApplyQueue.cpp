/*
 * Carries jobs from the threads that run them to the thread that applies them. _Submitted counts a
 * job in, _Finished moves it from that count to the finished list, and ApplyFinished empties the
 * list. One mutex guards the count, list and pool pointer, and the condition variable wakes
 * waiters after each finish.
 */
#include "engine/jobs/ApplyQueue.h"

#include "engine/jobs/Job.h"
#include "engine/jobs/JobPool.h"

#include <cassert>

namespace engine::jobs {

ApplyQueue::ApplyQueue() {
    _finished.reserve(256);
    _applying.reserve(256);
}

ApplyQueue::~ApplyQueue() {
    assert(inFlight() == 0 && "ApplyQueue destroyed while jobs bound to it are in flight");
    std::vector<Job*> left;
    {
        std::lock_guard lock(_mutex);
        left.swap(_finished);
    }
    for (Job* job : left) {
        job->_inFlight.store(false, std::memory_order_release);
        job->Discard();
        if (job->_owned) {
            delete job;
        }
    }
}

std::size_t ApplyQueue::ApplyFinished() {
    {
        std::lock_guard lock(_mutex);
        if (_finished.empty()) {
            return 0;
        }
        // _applying is empty here, so the swap leaves _finished empty and keeps both buffers for
        // reuse. Apply() then runs without the lock, so it can submit to this queue.
        _applying.swap(_finished);
    }
    const std::size_t count = _applying.size();
    for (Job* job : _applying) {
        // Cleared first so Apply() may resubmit the same job.
        const bool owned = job->_owned;
        job->_inFlight.store(false, std::memory_order_release);
        if (job->IsCancelled()) {
            job->Discard();
        } else {
            job->Apply();
        }
        if (owned) {
            delete job;
        }
    }
    _applying.clear();
    return count;
}

bool ApplyQueue::_RunOneQueued(bool unlessFinished) {
    JobPool* pool = nullptr;
    {
        std::lock_guard lock(_mutex);
        if (_inFlight == 0 || (unlessFinished && !_finished.empty())) {
            return false;
        }
        pool = _pool;
    }
    // Called after the lock is released, since _Finished() takes the same mutex, which is not
    // recursive.
    return pool != nullptr && pool->_WaiterRuns() && pool->_RunQueuedFor(*this);
}

// Time spent running a job here is not counted against `timeout`.
bool ApplyQueue::WaitForFinished(std::chrono::microseconds timeout) {
    (void)_RunOneQueued(true);
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [this] { return !_finished.empty(); });
}

void ApplyQueue::WaitUntilDrained() {
    for (;;) {
        while (_RunOneQueued(false)) {
        }
        std::unique_lock lock(_mutex);
        if (_inFlight == 0) {
            return;
        }
        const bool waiterRuns = _pool != nullptr && _pool->_WaiterRuns();
        if (!waiterRuns) {
            _changed.wait(lock, [this] { return _inFlight == 0; });
            return;
        }
        // A running job may queue more work here: look again when one finishes.
        const std::size_t before = _inFlight;
        // With 3 in flight this wakes at 2. The 1 ms limit brings the loop back to look for newly
        // queued jobs even if none finishes.
        _changed.wait_for(lock, std::chrono::milliseconds(1),
                          [this, before] { return _inFlight < before; });
    }
}

std::size_t ApplyQueue::inFlight() const {
    std::lock_guard lock(_mutex);
    return _inFlight;
}

std::size_t ApplyQueue::finishedWaiting() const {
    std::lock_guard lock(_mutex);
    return _finished.size();
}

void ApplyQueue::_Submitted(JobPool* pool) {
    std::lock_guard lock(_mutex);
    _pool = pool;
    ++_inFlight;
}

void ApplyQueue::_Finished(Job* job) {
    // Notified under the lock: once a waiter sees the queue drained, its owner may destroy
    // it, so this thread must be done with it by the time the lock is released.
    std::lock_guard lock(_mutex);
    // The push and the decrement share one lock, so a job is never seen as neither in flight nor
    // finished.
    _finished.push_back(job);
    --_inFlight;
    _changed.notify_all();
}

} // namespace engine::jobs
