/*
 * Hands the stored reward list to the object's chest, whose earlier list it replaces.
 */
#include "game/caves/ChestDataSO.h"

#include "engine/core/GameObject.h"
#include "game/caves/Chest.h"

namespace game {

void ChestDataSO::SetData(engine::GameObject& object) const {
    if (Chest* chest = object.GetComponent<Chest>()) {
        chest->SetRewards(m_rewards);
    }
}

} // namespace game
