#pragma once
// Easing curves: map the normalised time of a tween (0 at its start, 1 at its end) to the
// normalised progress of its value. The shapes are Robert Penner's classic ones, the set
// every tweening library ships, so designers get the curves they already know by name.

namespace engine {

enum class Ease {
    LINEAR,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_BACK,  // dips below 0 (about -10 %) before heading to 1
    OUT_BACK, // overshoots 1 (about +10 %) and settles back
    IN_OUT_BACK,
    IN_BOUNCE,
    OUT_BOUNCE,
    IN_OUT_BOUNCE,
    IN_ELASTIC,
    OUT_ELASTIC, // springs past 1 and rings down
    IN_OUT_ELASTIC,
};

// Progress for normalised time t; t is clamped to [0, 1]. Every curve gives exactly 0 at
// t = 0 and exactly 1 at t = 1.
[[nodiscard]] float EaseValue(Ease ease, float t);

// Upper-case name of the curve ("OUT_BACK"), for messages and data files.
[[nodiscard]] const char* EaseName(Ease ease);

} // namespace engine
