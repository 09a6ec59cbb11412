/*
 * Runs routines as chains of coroutine frames. Start resumes a routine up to its first wait,
 * BeginWait notes on the promise what it waits for, and ResumePass goes through the entries and
 * resumes those whose wait is over. An entry holds the outermost frame, and each waiting parent's
 * promise points to its child. While _passDepth is above zero no entry is removed, so the pass can
 * walk the list by index.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace engine {

namespace internal {
void BeginWait(Routine::promise_type& promise, WaitKind kind, double seconds) {
    promise.wait = kind;
    promise.sinceFrame = Time::frameCount();
    // Until fills these in after this call, so clearing them must come first.
    promise.predicate = nullptr;
    promise.predicateObject = nullptr;
    if (kind == WaitKind::GAME_SECONDS) {
        promise.until = Time::timeAsDouble() + seconds;
    } else if (kind == WaitKind::REAL_SECONDS) {
        promise.until = Time::unscaledTimeAsDouble() + seconds;
    }
}
} // namespace internal

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on.
    try {
        // Rethrows the exception in flight to learn its type. Once this returns the routine counts
        // as done, so a parent awaiting it carries on as after a normal end.
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "routine ended by an exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "routine ended by an unknown exception\n");
    }
}

bool Routine::await_suspend(Handle parent) {
    Handle child = Release();
    parent.promise().child = child;
    child.promise().parent = parent;
    child.resume();
    if (child.done()) {
        parent.promise().child = {};
        child.destroy();
        // The child ended without waiting, so the parent goes on at once instead of suspending.
        return false;
    }
    parent.promise().wait = WaitKind::CHILD;
    return true;
}

namespace {

// Slack for clocks summed from float steps: a 1 s wait at 60 fixed frames is over on frame 60.
constexpr double CLOCK_SLACK = 1e-6;

bool WaitIsOver(const Routine::promise_type& p, bool endOfFrame) {
    if (p.wait == WaitKind::END_OF_FRAME) {
        return endOfFrame;
    }
    // A wait begun in frame 7 is refused for all of frame 7 and tested from frame 8 on, so even
    // Seconds(0) costs a frame.
    if (endOfFrame || p.sinceFrame == Time::frameCount()) {
        return false;
    }
    switch (p.wait) {
    case WaitKind::NONE:
    case WaitKind::NEXT_FRAME:
        return true;
    case WaitKind::GAME_SECONDS:
        return Time::timeAsDouble() + CLOCK_SLACK >= p.until;
    case WaitKind::REAL_SECONDS:
        return Time::unscaledTimeAsDouble() + CLOCK_SLACK >= p.until;
    case WaitKind::UNTIL:
        return p.predicate == nullptr || p.predicate(p.predicateObject);
    case WaitKind::CHILD:
    case WaitKind::END_OF_FRAME:
        return false;
    }
    return false;
}

} // namespace

RoutineScheduler::~RoutineScheduler() {
    // Destroying the outermost frame takes its waiting children along, through the promise's
    // destructor.
    for (auto& e : _entries) {
        if (e.handle) {
            e.handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    const std::uint64_t id = ++_lastId;
    _entries.push_back({id, &owner, handle, false});
    const std::uint64_t outer = std::exchange(_runningId, id);
    handle.resume();
    _runningId = outer;
    // Looked up again by id: the routine may have started others, and the list may have grown or
    // been compacted.
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    // A routine that stopped itself before its first wait still has its frame, which is freed
    // here.
    if (it != _entries.end() && (it->stopped || handle.done())) {
        handle.destroy();
        it->handle = {};
        it->stopped = true;
        if (_passDepth == 0) {
            Compact();
        }
    }
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : _entries) {
        if (e.id == handle.id && !e.stopped) {
            e.stopped = true;
            // A routine cannot destroy itself while it runs; that happens when it yields.
            if (e.id != _runningId && e.handle) {
                e.handle.destroy();
                e.handle = {};
            }
        }
    }
    if (_passDepth == 0 && _runningId == 0) {
        Compact();
    }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& e : _entries) {
        if (e.owner == &owner && !e.stopped) {
            Stop({e.id});
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::ResumePass(bool endOfFrame) {
    ++_passDepth;
    // Routines started during the pass are appended and have already run to their first wait.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].stopped) {
            continue;
        }
        const std::uint64_t id = _entries[i].id;
        const std::uint64_t outer = std::exchange(_runningId, id);
        const bool alive = Advance(_entries[i].handle, endOfFrame);
        _runningId = outer;
        Entry& e = _entries[i]; // the vector may have grown during the resume
        if (!alive || e.stopped) {
            if (e.handle) {
                e.handle.destroy();
                e.handle = {};
            }
            e.stopped = true;
        }
    }
    if (--_passDepth == 0) {
        Compact();
    }
}

// Only the innermost routine can be due. If A awaits B and B awaits C, C is resumed; when it ends,
// B resumes in the same pass, and A too if B ends as well. Returns false once the outermost is
// done, leaving that frame for ResumePass to destroy.
bool RoutineScheduler::Advance(Routine::Handle top, bool endOfFrame) {
    Routine::Handle leaf = top;
    while (leaf.promise().wait == WaitKind::CHILD && leaf.promise().child) {
        leaf = leaf.promise().child;
    }
    if (!WaitIsOver(leaf.promise(), endOfFrame)) {
        return true;
    }
    leaf.promise().wait = WaitKind::NONE;
    leaf.resume();
    while (leaf.done()) {
        Routine::Handle parent = leaf.promise().parent;
        if (!parent) {
            return false;
        }
        // Unlinked before the destroy, or the parent's promise would later destroy the same frame
        // again.
        parent.promise().child = {};
        leaf.destroy();
        parent.promise().wait = WaitKind::NONE;
        parent.resume();
        leaf = parent;
    }
    return true;
}

void RoutineScheduler::Compact() {
    // A stopped entry that still has a handle stays, as its frame has yet to be destroyed.
    std::erase_if(_entries, [](const Entry& e) { return e.stopped && !e.handle; });
}

} // namespace engine
