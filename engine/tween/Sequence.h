#pragma once
// A timeline of tweens, intervals and calls that plays as one tween.

#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

// Made by TweenRunner::CreateSequence. A tween added to a sequence stops playing on its
// own; the sequence drives it on the sequence's clock. Its delay, loops and ease still
// apply inside its slot. Build the whole sequence in the frame it is made.
//
// Calls placed on the timeline run when the play head passes them going forward
// (again on every forward pass of a looping sequence); a yoyo's backward pass only
// winds the values back.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Places the tween at the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // Places the tween at the start of the previously appended or inserted one, so both
    // play together.
    Sequence& Join(const Tween& tween);
    // Places the tween at the given time from the sequence's start.
    Sequence& Insert(float atSeconds, const Tween& tween);
    // Lengthens the sequence by an empty stretch.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float atSeconds, std::function<void()> call);

    // Seconds of one loop (without the sequence's own delay); 0 for an inactive handle.
    [[nodiscard]] float Duration() const;

private:
    friend class TweenRunner;
    Sequence(TweenRunner* runner, std::uint32_t index, std::uint32_t generation)
        : Tween(runner, index, generation) {}
};

} // namespace engine
