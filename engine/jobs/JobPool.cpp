/*
 * Runs jobs by priority on worker threads, or on the submitting thread when there are no workers,
 * and hands each one to an ApplyQueue. A submission passes through _Prepare, then enters a heap
 * under _mutex, from which a worker, a waiter or CancelAll takes it. Whether the job ran, was
 * cancelled or was refused during shutdown, it ends with one _Finished call on its queue, made
 * outside _mutex. _running and _waiterJob track jobs that have left the heap, so CancelAll can
 * still reach them.
 */
#include "engine/jobs/JobPool.h"

#include <algorithm>
#include <cassert>

#if defined(__EMSCRIPTEN__)
#include <emscripten/threading.h>
#endif

namespace engine::jobs {

bool JobPool::ThreadsAvailable() {
#if defined(__EMSCRIPTEN__)
    return emscripten_has_threading_support() != 0;
#else
    return true;
#endif
}

JobPool::JobPool(const JobPoolSettings& settings)
    : _inline(settings.m_inline || !ThreadsAvailable()),
      _waitersRunJobs(settings.m_waitersRunJobs) {
    if (_inline) {
        return;
    }
    int count = settings.m_workerCount;
    if (count <= 0) {
        // hardware_concurrency() may return 0, which gives -1 here and is raised to 1; with 8
        // hardware threads the count is 7.
        count = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    }
    _heap.reserve(settings.m_queueReserve);
    // Sized before the first thread starts, because each worker writes its own slot by index.
    _running.assign(static_cast<std::size_t>(count), nullptr);
    _workers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        _workers.emplace_back([this, i] { _WorkerLoop(static_cast<std::size_t>(i)); });
    }
}

JobPool::~JobPool() {
    std::vector<Entry> left;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        // Taken out under the lock that sets _stopping, so no worker can start these jobs and no
        // later Submit can add to the heap.
        left.swap(_heap);
        for (Job* job : _running) {
            if (job != nullptr) {
                job->Cancel();
            }
        }
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
    // Each entry's queue is called here, so a queue the pool does not own must still exist at this
    // point.
    for (const Entry& entry : left) {
        entry.m_job->Cancel();
        entry.m_job->_queue->_Finished(entry.m_job);
    }
    _mainQueue.ApplyFinished();
}

void JobPool::Submit(Job& job, int priority, ApplyQueue* queue) {
    _Submit(job, false, priority, queue);
}

void JobPool::Submit(std::unique_ptr<Job> job, int priority, ApplyQueue* queue) {
    // From here the _owned flag alone records that the job has to be deleted. The pointer must
    // hold a job, since it is dereferenced at once.
    Job& ref = *job.release();
    _Submit(ref, true, priority, queue);
}

void JobPool::_Prepare(Job& job, bool owned, ApplyQueue* queue) {
    assert(!job.IsInFlight() && "a job is submitted again before it was applied");
    job._owned = owned;
    job._queue = queue != nullptr ? queue : &_mainQueue;
    // Clears a cancellation left from an earlier round, so the same job object can be submitted
    // again.
    job._cancelled.store(false, std::memory_order_relaxed);
    job._inFlight.store(true, std::memory_order_release);
    // The queue hears of the job before any thread can run it, so _Finished cannot come ahead of
    // _Submitted.
    job._queue->_Submitted(this);
}

void JobPool::SubmitBatch(std::span<Job* const> jobs, int priority, ApplyQueue* queue) {
    if (jobs.empty()) {
        return;
    }
    for (Job* job : jobs) {
        _Prepare(*job, false, queue);
    }
    if (_inline) {
        for (Job* job : jobs) {
            _RunInline(*job);
        }
        return;
    }
    bool rejected = false;
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            rejected = true;
        } else {
            // The rising order number breaks ties: of two jobs with priority 0, the one pushed
            // first runs first.
            for (Job* job : jobs) {
                _heap.push_back(Entry{priority, _nextOrder++, job});
                std::push_heap(_heap.begin(), _heap.end(), EntryLess{});
            }
        }
    }
    if (rejected) {
        for (Job* job : jobs) {
            job->Cancel();
            job->_queue->_Finished(job);
        }
        return;
    }
    _wake.notify_one();
}

void JobPool::_Submit(Job& job, bool owned, int priority, ApplyQueue* queue) {
    _Prepare(job, owned, queue);
    if (_inline) {
        _RunInline(job);
        return;
    }
    bool rejected = false;
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            rejected = true;
        } else {
            _heap.push_back(Entry{priority, _nextOrder++, &job});
            std::push_heap(_heap.begin(), _heap.end(), EntryLess{});
        }
    }
    if (rejected) {
        // Submitted during shutdown: never runs, but still reaches its queue to be discarded.
        job.Cancel();
        job._queue->_Finished(&job);
        return;
    }
    _wake.notify_one();
}

void JobPool::CancelAll(ApplyQueue& queue) {
    std::vector<Job*> removed;
    {
        std::lock_guard lock(_mutex);
        // Selects by queue, not by priority, so matches can sit anywhere in the heap.
        auto bound = [&queue](const Entry& e) { return e.m_job->_queue == &queue; };
        for (const Entry& entry : _heap) {
            if (bound(entry)) {
                removed.push_back(entry.m_job);
            }
        }
        if (!removed.empty()) {
            _heap.erase(std::remove_if(_heap.begin(), _heap.end(), bound), _heap.end());
            // Removing entries from the middle breaks the heap order that push_heap and pop_heap
            // rely on.
            std::make_heap(_heap.begin(), _heap.end(), EntryLess{});
        }
        for (Job* job : _running) {
            if (job != nullptr && job->_queue == &queue) {
                job->Cancel();
            }
        }
        if (_waiterJob != nullptr && _waiterJob->_queue == &queue) {
            _waiterJob->Cancel();
        }
    }
    // These jobs left the heap under the lock, so no other thread can pick them up while they are
    // cancelled here.
    for (Job* job : removed) {
        job->Cancel();
        queue._Finished(job);
    }
}

void JobPool::_RunInline(Job& job) {
    if (!job.IsCancelled()) {
        job.Run();
    }
    job._queue->_Finished(&job);
}

bool JobPool::_WaiterRuns() const {
    if (_inline) {
        return false; // nothing is ever queued
    }
    return _waitersRunJobs;
}

bool JobPool::_RunQueuedFor(ApplyQueue& queue) {
    Job* job = nullptr;
    {
        std::lock_guard lock(_mutex);
        // One waiter job at a time, because _waiterJob is a single slot that CancelAll must be
        // able to find.
        if (_stopping || _waiterJob != nullptr) {
            return false;
        }
        auto best = _heap.end();
        // The heap's top may belong to another queue, so all entries are scanned. With priority 2
        // orders 7 and 3 bound for this queue, order 3 replaces 7 as best.
        for (auto it = _heap.begin(); it != _heap.end(); ++it) {
            if (it->m_job->_queue == &queue && (best == _heap.end() || EntryLess{}(*best, *it))) {
                best = it;
            }
        }
        if (best == _heap.end()) {
            return false;
        }
        job = best->m_job;
        _heap.erase(best);
        std::make_heap(_heap.begin(), _heap.end(), EntryLess{});
        _waiterJob = job;
    }
    if (!job->IsCancelled()) {
        job->Run();
    }
    {
        std::lock_guard lock(_mutex);
        // Cleared before _Finished, after which the job may be applied and deleted; CancelAll
        // would otherwise follow a dead pointer.
        _waiterJob = nullptr;
    }
    queue._Finished(job);
    return true;
}

void JobPool::_WorkerLoop(std::size_t index) {
    for (;;) {
        Job* job = nullptr;
        bool more = false;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_heap.empty(); });
            // Checked before the heap, so shutdown wins over queued work.
            if (_stopping) {
                return;
            }
            std::pop_heap(_heap.begin(), _heap.end(), EntryLess{});
            job = _heap.back().m_job;
            _heap.pop_back();
            _running[index] = job;
            // Read under the lock and used after it. With three jobs queued, the first worker
            // takes one, sees two left and wakes the next.
            more = !_heap.empty();
        }
        if (more) {
            _wake.notify_one(); // pass the wake-up on rather than leave it all to the submitter
        }
        if (!job->IsCancelled()) {
            job->Run();
        }
        ApplyQueue* queue = job->_queue;
        {
            std::lock_guard lock(_mutex);
            // As with a waiter's job, the slot is emptied before the queue may release the job.
            _running[index] = nullptr;
        }
        queue->_Finished(job);
    }
}

} // namespace engine::jobs
