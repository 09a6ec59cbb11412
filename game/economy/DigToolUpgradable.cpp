/*
 * Applies the dig size upgrade by writing the current level's stat into the size of the tool in
 * use at that moment. A tool selected later is not touched from here until the upgrade is applied
 * again. Without a stat or a current tool nothing changes.
 */
#include "game/economy/DigToolUpgradable.h"

#include "game/digging/DigToolBase.h"
#include "game/digging/DigToolManager.h"
#include "game/economy/EconomyText.h"
#include "game/model/PrefData.h"

namespace game {

DigToolManager* DigToolUpgradable::Tools() const {
    return m_toolManager != nullptr ? m_toolManager : DigToolManager::Instance;
}

std::string DigToolUpgradable::DescriptionValue(int level) {
    if (level <= 0) {
        const DigToolManager* tools = Tools();
        const float size = (tools != nullptr && tools->m_currentTool != nullptr)
                               ? tools->m_currentTool->m_size
                               : 0.0f;
        // A size of 0.45 is shown as 9; with no tool in use the value is 0.
        return FormatDecimal(size * DESCRIPTION_SCALE);
    }
    return FormatDecimal(StatOfLevel(level).value_or(0.0f) * DESCRIPTION_SCALE);
}

int DigToolUpgradable::InitUpgradeLevelValue() {
    return PrefData::ShovelLevel();
}

void DigToolUpgradable::SaveUpgradeLevel() {
    PrefData::SetShovelLevel(m_currentLevel);
}

void DigToolUpgradable::ApplySizeToCurrentTool() {
    const auto stat = CurrentStat();
    DigToolManager* tools = Tools();
    if (stat.has_value() && tools != nullptr && tools->m_currentTool != nullptr) {
        tools->m_currentTool->m_size = *stat;
    }
}

void DigToolUpgradable::SetRelevantUpgradeValues() {
    ApplySizeToCurrentTool();
}

} // namespace game
