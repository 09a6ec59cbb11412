/*
 * Turns a held key into a small upward displacement per frame, as long as the vertical speed is
 * not above the limit.
 */
#include "game/player/JetpackScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Input.h"

#include <spdlog/spdlog.h>

namespace game {

void JetpackScript::Start() {
    m_controller = gameObject().GetComponent<engine::CharacterController>();
}

void JetpackScript::Update() {
    if (m_controller == nullptr || !engine::Input::GetKey(engine::KeyCode::G)) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const float vy = m_controller->velocity().y;
    if (vy > m_maxJetpackSpeed) {
        return;
    }
    spdlog::debug("jetpack test: {} -> {}", vy, vy + m_currentJetpackForce * dt);
    // Move is given a distance, hence dt twice: 30 m/s² over 0.02 s gains 0.6 m/s, which is 0.012
    // m.
    m_controller->Move(engine::Vec3{0.0f, m_currentJetpackForce * dt * dt, 0.0f});
}

} // namespace game
