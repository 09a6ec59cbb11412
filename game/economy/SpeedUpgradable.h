#pragma once
// The speed upgrade of one tool (the shovel's swing speed or the drill's dig interval):
// SetToolSpeed(stat) on that tool. Both speed upgrades share the stored "speed_level".
#include "game/economy/UpgradableBase.h"

namespace game {

class DigToolBase;

class SpeedUpgradable : public UpgradableBase {
public:
    DigToolBase* m_digTool = nullptr; // designer: the tool it speeds

    [[nodiscard]] std::string DescriptionValue(int level) override;
    [[nodiscard]] int InitUpgradeLevelValue() override;
    void SaveUpgradeLevel() override;
    void SetRelevantUpgradeValues() override;
};

} // namespace game
