#pragma once
// A bounded player value (health, battery): a current amount between 0 and a maximum that
// changes only through ChangeValue, which clamps, announces the new fraction and fires the
// run-out event whenever the change leaves it at 0 (also a change of 0 while already at 0,
// so a saved 0 announces itself when loaded). Nothing regenerates by itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class PlayerValue : public engine::Behaviour {
public:
    // Below this a consumption is refused: the value counts as empty.
    static constexpr float EMPTY_EPSILON = 0.01f;

    float m_maxValue = 100.0f;
    float m_currentValue = 0.0f; // 0 <= current <= max
    engine::Event<void()> m_valueRunOutEvent;
    // The new fraction current / max, never below 0; fired at every change.
    engine::Event<void(float)> m_valueChangeEvent;
    bool m_isLow = false; // the low warning is active

    // Fills to the maximum through ChangeValue (so listeners hear it).
    virtual void Recharge();
    // Reads the saved amount; the game's data initiator calls it on the first frame.
    virtual void InitValueFromPref() = 0;
    virtual void ChangeValue(float amount);
    // Refused (false, nothing changes) when `amount` takes from a value that is empty.
    [[nodiscard]] virtual bool AttemptConsumeValue(float amount);

    // Current = max without any event (set-up only).
    void ResetValue() { m_currentValue = m_maxValue; }
    [[nodiscard]] float GetChargeRatio() const {
        return m_maxValue > 0.0f ? m_currentValue / m_maxValue : 0.0f;
    }
    [[nodiscard]] bool GetIsLow() const { return m_isLow; }

protected:
    PlayerValue() = default;
    // The first-frame step; subclasses hook their listeners here.
    void Start() override {}
};

} // namespace game
