#pragma once
// The faint light the player carries: none on the surface, where it would only wash out the
// tool in hand against the daylight, fading in over the first metres down to its full
// strength, so that the deepest tunnel still shows its walls round the player. Put it on the
// light's object, which follows the player's head.
#include "engine/core/Behaviour.h"

namespace engine {
class PointLight;
}

namespace game {

class PlayerGlowLight final : public engine::Behaviour {
public:
    engine::PointLight* m_light = nullptr;
    float m_intensity = 1.0f; // at full strength
    float m_surfaceY = 0.0f;  // world y of the ground's surface, metres
    float m_fullDepth = 8.0f; // metres below the surface where it reaches full strength

protected:
    void LateUpdate() override;
};

} // namespace game
