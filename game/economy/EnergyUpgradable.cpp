/*
 * Applies the battery capacity upgrade: the level is kept in PrefData, and the level's stat
 * becomes the battery's maximum, with the charge rescaled on a purchase.
 */
#include "game/economy/EnergyUpgradable.h"

#include "game/economy/EconomyText.h"
#include "game/model/PrefData.h"
#include "game/player/EnergyScript.h"

namespace game {

EnergyScript* EnergyUpgradable::Battery() const {
    return m_energyScript != nullptr ? m_energyScript : EnergyScript::Instance;
}

std::string EnergyUpgradable::DescriptionValue(int level) {
    // Below level 1 the text shows the battery's present maximum, or 0 without a battery.
    if (level <= 0) {
        const EnergyScript* battery = Battery();
        return FormatDecimal(battery != nullptr ? battery->m_maxValue : 0.0f);
    }
    return FormatDecimal(StatOfLevel(level).value_or(0.0f));
}

int EnergyUpgradable::InitUpgradeLevelValue() {
    return PrefData::EnergyLevel();
}

void EnergyUpgradable::SaveUpgradeLevel() {
    PrefData::SetEnergyLevel(m_currentLevel);
}

void EnergyUpgradable::SetRelevantUpgradeValues() {
    const auto stat = CurrentStat();
    EnergyScript* battery = Battery();
    if (!stat.has_value() || battery == nullptr) {
        return;
    }
    const float oldMax = battery->m_maxValue;
    const float current = battery->m_currentValue;
    battery->m_maxValue = *stat;
    // An old maximum of zero has no fill fraction and would divide by zero.
    if (isRestoring() || !(oldMax > 0.0f)) {
        return;
    }
    // ChangeValue is given a difference: 30 of 60 raised to 90 adds 15.
    battery->ChangeValue(current / oldMax * *stat - current);
}

} // namespace game
