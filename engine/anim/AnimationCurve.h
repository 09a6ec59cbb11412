#pragma once
// A float over time from keyframes. Before the first key the curve holds the first value,
// after the last the last value.
#include <vector>

namespace engine {

enum class KeyInterpolation {
    LINEAR,
    STEP,   // holds each key's value until the next key
    SMOOTH, // cubic through the keys, slopes from the neighbouring keys (flat at the ends)
};

struct Keyframe {
    float time = 0.0f; // seconds
    float value = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys,
                   KeyInterpolation interpolation = KeyInterpolation::LINEAR);

    // Keys are kept sorted by time; a key at the time of an existing one replaces it.
    void AddKey(float time, float value);
    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Keyframe>& keys() const { return _keys; }
    [[nodiscard]] bool empty() const { return _keys.empty(); }
    [[nodiscard]] float duration() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    KeyInterpolation interpolation = KeyInterpolation::LINEAR;

private:
    std::vector<Keyframe> _keys;
};

} // namespace engine
