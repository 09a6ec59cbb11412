#pragma once
// A deadly volume (lava, a bottomless shaft): the player who enters it dies at once.
#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Collider;
}

namespace game {

class DamageDealer : public engine::Component {
public:
    static constexpr float LETHAL_DAMAGE = 10000.0f; // health points: more than any maximum

    engine::Collider* m_damageCollider = nullptr; // the volume (a trigger)
    engine::LayerMask m_playerLayer = engine::LayerMask::All();

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
