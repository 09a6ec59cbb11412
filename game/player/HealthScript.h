#pragma once
// The player's health. Lost to hard landings, blasts, the mole and deadly volumes; comes
// back only through refills. Crossing below the low trigger warns once (sound, notice, HUD
// pulse); climbing above it ends the pulse. Every change is saved as "user_health".
#include "game/player/PlayerValue.h"

namespace game {

struct HealthSettings {
    float maxValue = 100.0f;    // health points
    int damageScale = 2;        // health lost per (m/s) of quantised landing speed
    int damageSlot = 5;         // m/s: landing speeds are cut down to whole multiples of this
    int minSpeedForDamage = 10; // m/s: slower landings are harmless
    int lowHealthTrigger = 20;  // health points: below this the warning shows
    float maxDamage = 60.0f;    // health points: the most one landing can cost
};

class HealthScript : public PlayerValue {
public:
    explicit HealthScript(const HealthSettings& settings = {});

    // The designer's values, read when a landing hurts; the names below read the same fields.
    HealthSettings m_settings;
    int& m_damageScale = m_settings.damageScale;
    int& m_damageSlot = m_settings.damageSlot;
    int& m_minSpeedForDamage = m_settings.minSpeedForDamage;
    int& m_lowHealthTrigger = m_settings.lowHealthTrigger;
    float& m_maxDamage = m_settings.maxDamage;

    void ChangeValue(float amount) override;
    void InitValueFromPref() override;
    // `ySpeed`: the vertical speed at landing, m/s, negative.
    void TakeFallDamage(float ySpeed);
    // The health a landing at `ySpeed` costs under these settings (0 or negative).
    [[nodiscard]] float FallDamageFor(float ySpeed) const;

protected:
    void Start() override;

private:
    engine::EventToken _barListener = 0;
};

} // namespace game
