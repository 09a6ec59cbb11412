#pragma once
// The jetpack upgrade: the highest climbing speed of the movement. Its description shows
// the speed times ten as a whole number (4 m/s reads 40).
#include "game/economy/UpgradableBase.h"

namespace game {

class CharacterMovement;

class JetpackUpgradable : public UpgradableBase {
public:
    CharacterMovement* m_movement = nullptr; // null: CharacterMovement::m_instance

    [[nodiscard]] std::string DescriptionValue(int level) override;
    [[nodiscard]] int InitUpgradeLevelValue() override;
    void SaveUpgradeLevel() override;
    void SetRelevantUpgradeValues() override;

private:
    [[nodiscard]] CharacterMovement* Movement() const;
};

} // namespace game
