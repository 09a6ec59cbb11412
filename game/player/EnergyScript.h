#pragma once
// The player's battery. Every dig and every frame of jetpack thrust draws from it; once it
// is empty, consumptions are refused with the "Battery Empty" warning and the jetpack and
// automatic digging are switched off. Falling below the low fraction warns once and makes
// the HUD's bar blink. Every change is saved as "user_energy".
#include "game/player/PlayerValue.h"

namespace game {

struct EnergySettings {
    float maxValue = 100.0f;              // battery units (the battery upgrade raises it)
    float lowEnergyTriggerPercent = 0.2f; // fraction of the maximum, 0..1
};

class EnergyFillController;

class EnergyScript : public PlayerValue {
public:
    // The scene's battery; a later one replaces it.
    static inline EnergyScript* Instance = nullptr;

    explicit EnergyScript(const EnergySettings& settings = {});

    EnergySettings m_settings; // the designer's values
    float& m_lowEnergyTriggerPercent = m_settings.lowEnergyTriggerPercent;
    // The HUD's battery bar colour; null when there is no HUD.
    EnergyFillController* m_fillController = nullptr;

    void Recharge() override;
    void InitValueFromPref() override;
    void ChangeValue(float amount) override;
    [[nodiscard]] bool AttemptConsumeValue(float amount) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
