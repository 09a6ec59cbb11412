/*
 * Offsets the camera in LateUpdate from a remembered rest position while a countdown set by Shake
 * runs. The end of the countdown, or disabling, puts the rest position back.
 */
#include "game/player/CameraShake.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

void CameraShake::Start() {
    _rest = transform().localPosition();
}

void CameraShake::Shake(float strength) {
    // Read only when idle: mid-shake the position includes an offset, which would become the new
    // rest.
    if (_remaining <= 0.0f) {
        _rest = transform().localPosition();
    }
    _strength = std::clamp(strength, 0.0f, 1.0f);
    _remaining = _settings.seconds;
    _phase = 0.0f;
}

void CameraShake::LateUpdate() {
    if (_remaining <= 0.0f) {
        return;
    }
    _remaining -= engine::Time::deltaTime();
    if (_remaining <= 0.0f) {
        _remaining = 0.0f;
        transform().SetLocalPosition(_rest);
        return;
    }
    _phase += engine::Time::deltaTime() * _settings.frequency * 6.2831853f;
    // Falls in a line from 1 to 0: with 0.15 of 0.3 seconds left, half the amplitude remains.
    const float fade = _remaining / std::max(_settings.seconds, 1e-3f);
    const float a = _settings.amplitude * _strength * fade;
    // Two incommensurate waves per axis read as a jolt rather than a wobble.
    const engine::Vec3 offset{a * std::sin(_phase * 1.3f) * 0.6f, a * std::sin(_phase),
                              a * std::sin(_phase * 0.7f + 1.1f) * 0.3f};
    transform().SetLocalPosition(_rest + offset);
}

void CameraShake::OnDisable() {
    if (_remaining > 0.0f) {
        _remaining = 0.0f;
        transform().SetLocalPosition(_rest);
    }
}

} // namespace game
