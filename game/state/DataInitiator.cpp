#include "game/state/DataInitiator.h"

#include "game/economy/UpgradableManager.h"
#include "game/model/Belongings.h"
#include "game/ores/Inventory.h"
#include "game/player/EnergyScript.h"
#include "game/player/HealthScript.h"
#include "game/player/PlayerBuilder.h"

namespace game {

void DataInitiator::AttachPlayer(const PlayerObjects& player) {
    m_energyScript = player.energy;
    m_healthScript = player.health;
}

void DataInitiator::Start() {
    // Upgrades first: the battery upgrade sets the maximum the saved energy is read against,
    // the bag upgrade the capacity the saved bag is checked against.
    if (m_upgradableManager != nullptr) {
        m_upgradableManager->InitUpgrades();
    }
    if (Inventory::Instance != nullptr) {
        Inventory::Instance->CheckStoredCounts();
    }
    if (m_energyScript != nullptr) {
        m_energyScript->InitValueFromPref();
    }
    if (m_healthScript != nullptr) {
        m_healthScript->InitValueFromPref();
    }
    Belongings::SetupMoney(0);
    Belongings::SetupBag(0);
}

} // namespace game
