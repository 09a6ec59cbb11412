#pragma once
// A keyboard thrust for trying the jetpack's numbers on a desktop: while G is held it pushes
// the character controller up, and logs the vertical speed before and after.
#include "engine/core/Component.h"

namespace engine {
class CharacterController;
}

namespace game {

class JetpackScript : public engine::Component {
public:
    engine::CharacterController* m_controller = nullptr; // found on the first frame
    float m_currentJetpackForce = 30.0f;                 // m/s² upward
    float m_maxJetpackSpeed = 4.0f;                      // m/s: no push above this vertical speed

protected:
    void Start() override;
    void Update() override;
};

} // namespace game
