#pragma once
// The bag capacity upgrade: the capacity becomes the stat cut to whole ores (24.9 -> 24).
// Stored as the cached player state's bag level ("bag_level").
#include "game/economy/UpgradableBase.h"

namespace game {

class Inventory;

class BagUpgradable : public UpgradableBase {
public:
    Inventory* m_inventory = nullptr; // null: the scene's bag (Inventory::Instance)

    [[nodiscard]] std::string DescriptionValue(int level) override;
    [[nodiscard]] int InitUpgradeLevelValue() override;
    void SaveUpgradeLevel() override;
    void SetRelevantUpgradeValues() override;

private:
    [[nodiscard]] Inventory* Bag() const;
};

} // namespace game
