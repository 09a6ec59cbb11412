#pragma once
// The shovel radius upgrade. Below the swap level it sizes the shovel; the purchase past
// m_drillSwapLevel swaps the shovel for the drill for good (through the game manager, which
// also hands the levels to the drill upgrades and swaps the popup's rows). Every start-up
// with a stored level past the swap level swaps again.
#include "game/economy/DigToolUpgradable.h"

namespace game {

class ShovelUpgradable : public DigToolUpgradable {
public:
    int m_drillSwapLevel = 4; // designer: levels bought before the next purchase swaps

    void SetRelevantUpgradeValues() override;
    // The next purchase swaps to the drill (or the swap has happened).
    [[nodiscard]] bool CanSwapToDrill() const { return m_currentLevel >= m_drillSwapLevel; }
};

} // namespace game
