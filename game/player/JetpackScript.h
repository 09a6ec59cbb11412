#pragma once
// A keyboard thrust for trying the jetpack's numbers on a desktop: while G is held it pushes
// the character controller up, and logs the vertical speed before and after.
#include "engine/core/Component.h"
#include "game/player/CharacterMovement.h"

namespace engine {
class CharacterController;
}

namespace game {

class JetpackScript : public engine::Component {
public:
    // The thrust and the speed cap are the movement's jetpack values.
    explicit JetpackScript(const MovementSettings& settings = {}) : m_settings(settings) {}

    engine::CharacterController* m_controller = nullptr; // found on the first frame
    MovementSettings m_settings;
    float& m_currentJetpackForce = m_settings.jetpackForce;
    float& m_maxJetpackSpeed = m_settings.maxJetpackSpeed; // no push above this vertical speed

protected:
    void Start() override;
    void Update() override;
};

} // namespace game
