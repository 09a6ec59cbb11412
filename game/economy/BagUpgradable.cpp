/*
 * Turns the bag upgrade's level into the capacity of the player's bag, and loads and stores that
 * level. For level zero or below the description shows the bag's live capacity; higher levels show
 * the stat from their table. Applying the upgrade changes nothing unless the current level has a
 * stat and a bag exists.
 */
#include "game/economy/BagUpgradable.h"

#include "game/economy/EconomyText.h"
#include "game/economy/Money.h"
#include "game/model/Belongings.h"
#include "game/model/DataController.h"
#include "game/model/PrefData.h"
#include "game/ores/Inventory.h"

namespace game {

Inventory* BagUpgradable::Bag() const {
    return m_inventory != nullptr ? m_inventory : Inventory::Instance;
}

std::string BagUpgradable::DescriptionValue(int level) {
    if (level <= 0) {
        const Inventory* bag = Bag();
        return std::to_string(bag != nullptr ? bag->m_maxAmount : 0);
    }
    return FormatDecimal(StatOfLevel(level).value_or(0.0f));
}

int BagUpgradable::InitUpgradeLevelValue() {
    return DataController::Instance != nullptr ? DataController::Instance->BagLevel()
                                               : PrefData::BagLevel();
}

// Writes where InitUpgradeLevelValue reads: the cached state when a controller exists, otherwise
// the preferences directly.
void BagUpgradable::SaveUpgradeLevel() {
    if (DataController::Instance != nullptr) {
        DataController::Instance->SetBagLevel(m_currentLevel);
    } else {
        PrefData::SetBagLevel(m_currentLevel);
    }
}

void BagUpgradable::SetRelevantUpgradeValues() {
    const auto stat = CurrentStat();
    Inventory* bag = Bag();
    if (!stat.has_value() || bag == nullptr) {
        return;
    }
    bag->m_maxAmount = static_cast<int>(*stat); // truncation: a capacity counts whole ores
    Belongings::SetupBag(0);
}

} // namespace game
