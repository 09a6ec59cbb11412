#pragma once
// Whole frames of a fixed step for a runtime, or for anything stepped like one (the game
// session): the frame loop's fixed step without the loop's clock.
#include <cmath>
#include <concepts>

namespace testsupport {

template <typename T>
concept Steppable = requires(T& target, double seconds) {
    target.Step(seconds);
};

// The whole frames of `step` seconds nearest to `seconds`.
[[nodiscard]] inline long FramesIn(double seconds, double step) {
    return std::lround(seconds / step);
}

template <Steppable T> void StepFrames(T& target, long frames, double step) {
    for (long i = 0; i < frames; ++i) {
        target.Step(step);
    }
}

template <Steppable T> void StepSeconds(T& target, double seconds, double step) {
    StepFrames(target, FramesIn(seconds, step), step);
}

// Frames until `done()` holds, at most `limit` of them; whether it holds at the end. It is
// asked before every frame, so a condition that already holds costs none.
template <Steppable T, std::predicate Done>
bool StepUntil(T& target, long limit, double step, Done&& done) {
    for (long i = 0; i < limit && !done(); ++i) {
        target.Step(step);
    }
    return done();
}

} // namespace testsupport
