/*
 * Hands the level table's stat to one dig tool as its speed and keeps the level in PrefData.
 */
#include "game/economy/SpeedUpgradable.h"

#include "game/digging/DigToolBase.h"
#include "game/economy/EconomyText.h"
#include "game/model/PrefData.h"

namespace game {

std::string SpeedUpgradable::DescriptionValue(int level) {
    if (level <= 0) {
        return FormatDecimal(m_digTool != nullptr ? m_digTool->GetToolSpeed() : 0.0f);
    }
    // The fallback covers an empty table; a level past the last row reads the last row.
    return FormatDecimal(StatOfLevel(level).value_or(0.0f));
}

int SpeedUpgradable::InitUpgradeLevelValue() {
    return PrefData::SpeedLevel();
}

void SpeedUpgradable::SaveUpgradeLevel() {
    PrefData::SetSpeedLevel(m_currentLevel);
}

void SpeedUpgradable::SetRelevantUpgradeValues() {
    const auto stat = CurrentStat();
    // Level 0 and an empty table have no stat, and the tool then keeps the speed it has.
    if (stat.has_value() && m_digTool != nullptr) {
        m_digTool->SetToolSpeed(*stat);
    }
}

} // namespace game
