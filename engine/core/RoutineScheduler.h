#pragma once
// Runs the routines of every behaviour. Owned by the Runtime; behaviours reach it through
// StartRoutine and friends.
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] std::size_t RunningCount() const;

    // Frame loop: after Update (every wait but EndOfFrame), and at the end of the frame.
    void ResumeAfterUpdate() { ResumePass(false); }
    void ResumeEndOfFrame() { ResumePass(true); }

private:
    struct Entry {
        std::uint64_t id;
        const Behaviour* owner;
        Routine::Handle handle;
        bool stopped;
    };

    void ResumePass(bool endOfFrame);
    // Resumes the deepest awaited routine of `entry` if its wait is over; returns false
    // once the whole chain has finished.
    bool Advance(Routine::Handle top, bool endOfFrame);
    void Compact();

    std::vector<Entry> _entries;
    std::uint64_t _lastId = 0;
    std::uint64_t _runningId = 0; // entry being resumed; stopping it is deferred
    int _passDepth = 0;
};

} // namespace engine
