#include "game/caves/ChestDataSO.h"

#include "engine/core/GameObject.h"
#include "game/caves/Chest.h"

namespace game {

bool ChestDataSO::SetData(engine::GameObject& object) const {
    Chest* chest = object.GetComponent<Chest>();
    if (chest == nullptr) {
        return false;
    }
    chest->SetRewards(m_rewards);
    return true;
}

} // namespace game
