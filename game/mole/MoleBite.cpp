/*
 * Counts a kill by comparing the victim's health on either side of the base class's damage. A body
 * without health, or one already empty before the touch, adds nothing to the count.
 */
#include "game/mole/MoleBite.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/model/RunStats.h"
#include "game/player/HealthScript.h"

namespace game {

void MoleBite::OnTriggerEnter(engine::Collider& other) {
    const HealthScript* health = other.gameObject().GetComponent<HealthScript>();
    const bool alive = health != nullptr && health->m_currentValue > PlayerValue::EMPTY_EPSILON;
    DamageDealer::OnTriggerEnter(other);
    if (alive && health->m_currentValue <= PlayerValue::EMPTY_EPSILON) {
        RunStats::Current().moleKills++;
    }
}

} // namespace game
