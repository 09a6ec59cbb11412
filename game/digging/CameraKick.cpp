/*
 * Adds a short, fading pitch to the camera by tracking how much of it is already applied and
 * changing the rotation only by the difference.
 */
#include "game/digging/CameraKick.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

void CameraKick::Kick() {
    _elapsed = 0.0f;
    _fresh = true;
}

void CameraKick::LateUpdate() {
    if (!_fresh) {
        _elapsed += engine::Time::deltaTime();
    }
    _fresh = false;
    float target = 0.0f;
    if (_elapsed < _settings.seconds) {
        // Full at the hit, then an ease back that slows towards rest.
        const float t = _elapsed / std::max(_settings.seconds, 1e-3f);
        // With the default settings, 0.09 s in gives t = 0.5 and 1.6 * 0.5 * 0.5 = 0.4 degrees.
        target = _settings.degrees * (1.0f - t) * (1.0f - t);
    }
    _Apply(target);
}

void CameraKick::OnDisable() {
    _elapsed = 1e9f;
    _Apply(0.0f);
}

void CameraKick::_Apply(float degrees) {
    if (degrees == _applied) {
        return;
    }
    engine::Vec3 euler = transform().localEulerAngles();
    euler.x += degrees - _applied;
    transform().SetLocalEulerAngles(euler);
    _applied = degrees;
}

} // namespace game
