/*
 * Turns a curve and a time into progress with closed formulas. EaseValue answers NaN and any time
 * outside the open interval (0, 1) itself and passes the rest to Evaluate, which picks the formula
 * and leans on the bounce and elastic helpers, so those only see times from 0 to 1. EaseName is a
 * separate mapping from enumerator to text. Nothing here holds state, so the functions can be
 * called from several threads at once.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Penner's overshoot constant: gives a back easing that overshoots by 10 %.
constexpr float BACK_OVERSHOOT = 1.70158f;
// The in-out back curve uses a larger overshoot so that each half still overshoots ~10 %.
constexpr float BACK_OVERSHOOT_IN_OUT = BACK_OVERSHOOT * 1.525f;

float OutBounce(float t) {
    // Four parabolic arcs of decreasing height; 2.75 fits them into [0, 1].
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // n equals d * d, so the first arc reaches 1 at t = 1 / d. Each later branch shifts t to the
    // middle of its arc and adds the arc's lowest value: the second starts at 7.5625 * (0.5 /
    // 2.75)^2 + 0.75 = 0.25 + 0.75 = 1, so the arcs join without a jump.
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// At t = 0 the sine is sin(-pi / 2) = -1, so the curve starts at 0. At t = 1 the ring still adds
// 2^-10 * 0.5, about 0.0005, which the pin in EaseValue removes.
float OutElastic(float t) {
    // Period 0.3 of the unit interval, as in Penner's original.
    constexpr float c = 2.0f * std::numbers::pi_v<float> / 3.0f;
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
}

// The same curve as 1 - OutElastic(1 - t), with the mirroring folded into the exponent and the
// phase.
float InElastic(float t) {
    constexpr float c = 2.0f * std::numbers::pi_v<float> / 3.0f;
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
}

float InOutElastic(float t) {
    constexpr float c = 2.0f * std::numbers::pi_v<float> / 4.5f;
    // Both halves share this sine. It is -1 at t = 0.5, where each half then gives 0.5, so phase
    // and period must change together or the halves come apart.
    const float s = std::sin((20.0f * t - 11.125f) * c);
    if (t < 0.5f) {
        return -0.5f * std::exp2(20.0f * t - 10.0f) * s;
    }
    return 0.5f * std::exp2(-20.0f * t + 10.0f) * s + 1.0f;
}

float Evaluate(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
    case Ease::LINEAR:
        return t;
    case Ease::IN_QUAD:
        return t * t;
    case Ease::OUT_QUAD:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::IN_OUT_QUAD:
        // Like the other in-out curves, both branches give 0.5 at t = 0.5: here 2 * 0.25 and 1 -
        // 0.5 * 1 * 1.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 0.5f * (2.0f - 2.0f * t) * (2.0f - 2.0f * t);
    case Ease::IN_SINE:
        return 1.0f - std::cos(t * pi * 0.5f);
    case Ease::OUT_SINE:
        return std::sin(t * pi * 0.5f);
    case Ease::IN_OUT_SINE:
        return 0.5f * (1.0f - std::cos(t * pi));
    case Ease::IN_CUBIC:
        return t * t * t;
    case Ease::OUT_CUBIC: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::IN_OUT_CUBIC: {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        const float u = 2.0f - 2.0f * t;
        return 1.0f - 0.5f * u * u * u;
    }
    case Ease::IN_BACK:
        return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
    case Ease::OUT_BACK: {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((BACK_OVERSHOOT + 1.0f) * u + BACK_OVERSHOOT);
    }
    case Ease::IN_OUT_BACK: {
        constexpr float s = BACK_OVERSHOOT_IN_OUT;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return 0.5f * u * u * ((s + 1.0f) * u - s);
        }
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::IN_BOUNCE:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OUT_BOUNCE:
        return OutBounce(t);
    case Ease::IN_OUT_BOUNCE:
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                        : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    case Ease::IN_ELASTIC:
        return InElastic(t);
    case Ease::OUT_ELASTIC:
        return OutElastic(t);
    case Ease::IN_OUT_ELASTIC:
        return InOutElastic(t);
    }
    // Reached only with a value that is no enumerator; it then moves linearly.
    return t;
}

} // namespace

float EaseValue(Ease ease, float t) {
    // The end points are pinned: the closed forms of the exponential and bouncing curves
    // land a few ulps away from 0 and 1, and a finished tween must sit exactly on its
    // target value.
    if (!(t > 0.0f)) {
        // The negated test sends NaN here too; t <= 0 would let it through to the formulas.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Evaluate(ease, t);
}

// Returns string literals, so the caller never frees the result. A new enumerator needs a case
// here and in Evaluate.
const char* EaseName(Ease ease) {
    switch (ease) {
    case Ease::LINEAR:
        return "LINEAR";
    case Ease::IN_QUAD:
        return "IN_QUAD";
    case Ease::OUT_QUAD:
        return "OUT_QUAD";
    case Ease::IN_OUT_QUAD:
        return "IN_OUT_QUAD";
    case Ease::IN_SINE:
        return "IN_SINE";
    case Ease::OUT_SINE:
        return "OUT_SINE";
    case Ease::IN_OUT_SINE:
        return "IN_OUT_SINE";
    case Ease::IN_CUBIC:
        return "IN_CUBIC";
    case Ease::OUT_CUBIC:
        return "OUT_CUBIC";
    case Ease::IN_OUT_CUBIC:
        return "IN_OUT_CUBIC";
    case Ease::IN_BACK:
        return "IN_BACK";
    case Ease::OUT_BACK:
        return "OUT_BACK";
    case Ease::IN_OUT_BACK:
        return "IN_OUT_BACK";
    case Ease::IN_BOUNCE:
        return "IN_BOUNCE";
    case Ease::OUT_BOUNCE:
        return "OUT_BOUNCE";
    case Ease::IN_OUT_BOUNCE:
        return "IN_OUT_BOUNCE";
    case Ease::IN_ELASTIC:
        return "IN_ELASTIC";
    case Ease::OUT_ELASTIC:
        return "OUT_ELASTIC";
    case Ease::IN_OUT_ELASTIC:
        return "IN_OUT_ELASTIC";
    }
    return "UNKNOWN";
}

} // namespace engine
