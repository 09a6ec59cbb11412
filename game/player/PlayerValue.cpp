/*
 * Refills and consumption both go through ChangeValue, which stores the new amount before it tells
 * the listeners.
 */
#include "game/player/PlayerValue.h"

#include <algorithm>

namespace game {

void PlayerValue::Recharge() {
    ChangeValue(m_maxValue - m_currentValue);
}

void PlayerValue::ChangeValue(float amount) {
    // A negative maximum counts as 0, because std::clamp needs its upper bound not to lie below
    // the lower one.
    m_currentValue = std::clamp(m_currentValue + amount, 0.0f, std::max(m_maxValue, 0.0f));
    m_valueChangeEvent.Invoke(std::max(GetChargeRatio(), 0.0f));
    if (m_currentValue <= 0.0f) {
        m_valueRunOutEvent.Invoke();
    }
}

bool PlayerValue::AttemptConsumeValue(float amount) {
    // A gain passes even when empty, and a cost above what is left also passes: 5 minus 20 ends at
    // 0.
    if (amount < 0.0f && m_currentValue < EMPTY_EPSILON) {
        return false;
    }
    ChangeValue(amount);
    return true;
}

} // namespace game
