#pragma once
// A handle to one tween, sequence or delayed call that lives in a TweenRunner.

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

class TweenRunner;

enum class LoopType {
    RESTART, // every loop plays from the start value to the end value
    YOYO,    // odd loops play back from the end value to the start value
};

// Cheap to copy. Once the tween has finished or was killed the handle reads as inactive
// and every call on it does nothing, so a component may keep the handle of a tween that
// is long gone and still call Kill() on it safely.
//
// Options take effect at the next Update; set them in the same frame the tween is made.
class Tween {
public:
    Tween() = default;

    [[nodiscard]] bool IsActive() const;

    // Default OUT_QUAD, the usual default of tweening libraries: a gentle slow-down.
    Tween& SetEase(Ease ease);
    // Seconds before the tween starts; the start value of a To tween is read when the
    // delay is over, not when the tween is made.
    Tween& SetDelay(float seconds);
    // count < 0 loops without end (such a tween never completes by itself; kill it).
    // A tween that sits in a sequence plays an endless loop count once.
    Tween& SetLoops(int count, LoopType type = LoopType::RESTART);
    // Real-time tweens advance with the unscaled clock and keep running while the game is
    // paused (time scale 0). Inside a sequence only the sequence's own setting counts.
    Tween& SetRealTime(bool realTime = true);
    // Key for TweenRunner::KillTarget, usually the object whose fields the tween writes.
    Tween& SetTarget(const void* target);
    // Called once when the tween reaches its end (after all loops). Not called when the
    // tween is killed, unless killed with complete = true.
    Tween& OnComplete(std::function<void()> call);

    // Stops the tween where it is. With complete = true it first jumps to its end value
    // and runs its completion call (and, for a sequence, every call it has not yet run).
    // A tween inside a sequence kills the whole sequence.
    void Kill(bool complete = false);

    friend bool operator==(const Tween& a, const Tween& b) {
        return a._runner == b._runner && a._index == b._index && a._generation == b._generation;
    }

private:
    friend class TweenRunner;
    friend class Sequence;
    Tween(TweenRunner* runner, std::uint32_t index, std::uint32_t generation)
        : _runner(runner), _index(index), _generation(generation) {}

    TweenRunner* _runner = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

} // namespace engine
