#pragma once
// A short, fading jolt of the camera (a hard landing). The camera is moved around its
// resting local position and put back when the shake ends; each shake replaces the last.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

struct CameraShakeSettings {
    float amplitude = 0.08f; // metres of offset at the start of a full-strength shake
    float seconds = 0.3f;    // length of a shake
    float frequency = 25.0f; // Hz of the jolts
};

class CameraShake : public engine::Component {
public:
    explicit CameraShake(const CameraShakeSettings& settings = {}) : _settings(settings) {}

    // `strength` 0..1 scales the amplitude.
    void Shake(float strength);
    [[nodiscard]] bool isShaking() const { return _remaining > 0.0f; }
    [[nodiscard]] const CameraShakeSettings& settings() const { return _settings; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    CameraShakeSettings _settings;
    engine::Vec3 _rest{0.0f};
    float _remaining = 0.0f; // seconds
    float _strength = 0.0f;
    float _phase = 0.0f;
};

} // namespace game
