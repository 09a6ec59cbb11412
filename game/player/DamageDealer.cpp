#include "game/player/DamageDealer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/HealthScript.h"

namespace game {

void DamageDealer::OnTriggerEnter(engine::Collider& other) {
    if (!m_playerLayer.Contains(other.gameObject().layer)) {
        return;
    }
    HealthScript* health = other.gameObject().GetComponent<HealthScript>();
    // Already dead: a second touch does not restart the death.
    if (health != nullptr && health->m_currentValue > PlayerValue::EMPTY_EPSILON) {
        health->ChangeValue(-LETHAL_DAMAGE);
    }
}

} // namespace game
