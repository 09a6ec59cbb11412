/*
 * Picks, by level, between resizing the current tool and asking the economy host to upgrade it.
 */
#include "game/economy/ShovelUpgradable.h"

#include "game/economy/IEconomyHost.h"

namespace game {

void ShovelUpgradable::SetRelevantUpgradeValues() {
    // With the default of 4, levels up to 4 resize; level 5 gives 4 < 4, so the host is asked.
    if (m_currentLevel - 1 < m_drillSwapLevel) {
        ApplySizeToCurrentTool();
        return;
    }
    if (IEconomyHost::Instance != nullptr) {
        IEconomyHost::Instance->UpgradeTool();
    }
}

} // namespace game
