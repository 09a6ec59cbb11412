/*
 * Samples the acceleration once a frame and reports a shake when it jumps far enough from the
 * previous sample outside the cooldown.
 */
#include "game/ui/ShakePhone.h"

#include "engine/core/Time.h"

#include <glm/geometric.hpp>

namespace game {

void ShakePhone::Start() {
    // Without this first sample, the first Update would measure its change from zero.
    lastAcceleration = Read();
}

void ShakePhone::Update() {
    acceleration = Read();
    const engine::Vec3 change = acceleration - lastAcceleration;
    const float now = engine::Time::time();
    if (glm::dot(change, change) > shakeThreshold && now > shakeTime) {
        shakeTime = now + shakeCooldown;
        OnShakeDetected();
    }
    lastAcceleration = acceleration;
}

} // namespace game
