/*
 * Dips the head along a sine driven by distance walked and adds the offset to the rest position
 * taken in Start, so any other change to this transform's local position is overwritten.
 */
#include "game/player/HeadBob.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/player/CharacterMovement.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float PI = 3.14159265f;
}

void HeadBob::Start() {
    _rest = transform().localPosition();
}

void HeadBob::LateUpdate() {
    if (m_movement == nullptr || m_controller == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const engine::Vec3 v = m_controller->velocity();
    const float speed = glm::length(engine::Vec2{v.x, v.z});
    if (m_movement->m_moveCache && m_controller->isGrounded() && speed > 0.1f) {
        // The dip follows the distance walked, so a faster walk bobs faster.
        _phase =
            std::fmod(_phase + speed * dt / std::max(_settings.stepLength, 0.05f) * PI, 2.0f * PI);
        // The absolute value makes each half turn one dip: with a 0.8 m step, 0.4 m walked gives a
        // phase of PI/2 and the full 0.05 m.
        _offset = -_settings.amplitude * std::fabs(std::sin(_phase));
    } else {
        _phase = 0.0f;
        _offset = std::min(0.0f, _offset + _settings.settleSpeed * dt);
    }
    transform().SetLocalPosition(_rest + engine::Vec3{0.0f, _offset, 0.0f});
}

} // namespace game
