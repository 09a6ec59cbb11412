#pragma once
// The battery capacity upgrade. A purchase keeps the battery's fill fraction: 50 of 100
// upgraded to 150 holds 75. At start-up only the maximum is set, because the battery reads
// its saved charge right after the upgrades are restored (scaling the designer default then
// would overwrite the saved charge).
#include "game/economy/UpgradableBase.h"

namespace game {

class EnergyScript;

class EnergyUpgradable : public UpgradableBase {
public:
    EnergyScript* m_energyScript = nullptr; // null: EnergyScript::Instance

    [[nodiscard]] std::string DescriptionValue(int level) override;
    [[nodiscard]] int InitUpgradeLevelValue() override;
    void SaveUpgradeLevel() override;
    void SetRelevantUpgradeValues() override;

private:
    [[nodiscard]] EnergyScript* Battery() const;
};

} // namespace game
