#pragma once
// The power-up offer the tool manager opens: it shows the asset with the base stats against
// the bonuses and, when the player accepts, calls DigToolManager::StartShovelPowerup(). The
// scene builder hands the popup to the manager.
#include "game/digging/StatEnum.h"

namespace game {

struct ShovelIncreaseStatSO;

class IPowerupPopup {
public:
    virtual ~IPowerupPopup() = default;
    virtual void Show() = 0;
    // `ads`: the offer asks for a rewarded advertisement (a rare shovel found in the ground).
    virtual void SetAppearance(const ShovelIncreaseStatSO& stat, bool ads) = 0;
    virtual void SetInfo(const StatDict& original, const StatDict& increase) = 0;
};

} // namespace game
