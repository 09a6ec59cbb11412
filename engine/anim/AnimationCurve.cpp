/*
 * Stores keyframes in order of time and computes the value at any moment between them. The
 * constructor passes its keys through AddKey, which keeps them sorted with no time repeated, and
 * Evaluate relies on that order for its binary search.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, KeyInterpolation interp)
    : interpolation(interp) {
    for (const Keyframe& k : keys) {
        AddKey(k.time, k.value);
    }
}

void AnimationCurve::AddKey(float time, float value) {
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    // An exact match in time replaces the value, so two neighbouring keys never share a time.
    if (at != _keys.end() && at->time == time) {
        at->value = value;
        return;
    }
    _keys.insert(at, Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The early returns guarantee a key on each side of the time, so i and i + 1 are valid. With
    // keys at 0, 0.3 and 0.8, time 0.5 gives i = 1 and u = 0.4.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const std::size_t i = static_cast<std::size_t>(next - _keys.begin()) - 1;
    const Keyframe& a = _keys[i];
    const Keyframe& b = _keys[i + 1];
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    switch (interpolation) {
    case KeyInterpolation::STEP:
        return a.value;
    case KeyInterpolation::LINEAR:
        return a.value + (b.value - a.value) * u;
    case KeyInterpolation::SMOOTH: {
        // Hermite with slopes from the neighbours (per second), scaled to this segment.
        auto slope = [this](std::size_t k) {
            // The first and last keys get a flat slope, so motion eases in and out at the ends.
            if (k == 0 || k + 1 >= _keys.size()) {
                return 0.0f;
            }
            const float dt = _keys[k + 1].time - _keys[k - 1].time;
            return dt > 0.0f ? (_keys[k + 1].value - _keys[k - 1].value) / dt : 0.0f;
        };
        const float m0 = slope(i) * span;
        const float m1 = slope(i + 1) * span;
        const float u2 = u * u;
        const float u3 = u2 * u;
        return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 +
               (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * m1;
    }
    }
    return a.value;
}

} // namespace engine
