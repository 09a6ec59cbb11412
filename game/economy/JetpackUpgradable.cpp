/*
 * Moves the bought jetpack level between the saved preferences and the player's movement.
 * InitUpgradeLevelValue reads the level from PrefData and SaveUpgradeLevel writes it back, while
 * SetRelevantUpgradeValues puts the level's stat into m_maxJetpackSpeed.
 */
#include "game/economy/JetpackUpgradable.h"

#include "game/model/PrefData.h"
#include "game/player/CharacterMovement.h"

#include <cmath>
#include <string>

namespace game {

CharacterMovement* JetpackUpgradable::Movement() const {
    return m_movement != nullptr ? m_movement : CharacterMovement::m_instance;
}

std::string JetpackUpgradable::DescriptionValue(int level) {
    float value = 0.0f;
    // Level 0 has no table row, so the number is taken from the movement itself, and reads 0 when
    // there is none.
    if (level <= 0) {
        const CharacterMovement* movement = Movement();
        value = movement != nullptr ? movement->m_maxJetpackSpeed : 0.0f;
    } else {
        value = StatOfLevel(level).value_or(0.0f);
    }
    // A small nudge so that 0.7 x 10 = 6.9999995 still reads 7.
    return std::to_string(static_cast<int>(std::floor(value * 10.0f + 1e-4f)));
}

int JetpackUpgradable::InitUpgradeLevelValue() {
    return PrefData::JetpackLevel();
}

void JetpackUpgradable::SaveUpgradeLevel() {
    PrefData::SetJetpackLevel(m_currentLevel);
}

void JetpackUpgradable::SetRelevantUpgradeValues() {
    const auto stat = CurrentStat();
    CharacterMovement* movement = Movement();
    // Without a stat for the current level the movement keeps the speed it has.
    if (stat.has_value() && movement != nullptr) {
        movement->m_maxJetpackSpeed = *stat;
    }
}

} // namespace game
