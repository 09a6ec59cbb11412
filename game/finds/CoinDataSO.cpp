/*
 * Copies the asset's money amount onto a placed object, skipping one without a coin bag component.
 */
#include "game/finds/CoinDataSO.h"

#include "engine/core/GameObject.h"
#include "game/finds/CoinBagCollectable.h"

namespace game {

void CoinDataSO::SetData(engine::GameObject& placed) const {
    if (auto* bag = placed.GetComponent<CoinBagCollectable>()) {
        bag->m_value = m_value;
    }
}

} // namespace game
