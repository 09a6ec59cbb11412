/*
 * Decides from the bought level whether to size the current tool or ask the game manager for the
 * drill.
 */
#include "game/economy/ShovelUpgradable.h"

#include "game/state/GameManager.h"

namespace game {

void ShovelUpgradable::SetRelevantUpgradeValues() {
    // With a swap level of 4, level 4 still sizes the shovel (3 < 4) and level 5 swaps (4 < 4
    // fails).
    if (m_currentLevel - 1 < m_drillSwapLevel) {
        ApplySizeToCurrentTool();
        return;
    }
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->UpgradeTool();
    }
}

} // namespace game
