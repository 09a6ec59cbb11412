/*
 * Carries the look sensitivity between the slider, the stored preference and the player's
 * movement; without a slider each step does nothing.
 */
#include "game/player/SensitivityScript.h"

#include "engine/store/Prefs.h"
#include "engine/ui/Slider.h"
#include "game/model/PrefData.h"
#include "game/model/PrefKeys.h"
#include "game/player/CharacterMovement.h"

namespace game {

void SensitivityScript::GetSensFromPrefs() {
    if (m_slider != nullptr) {
        m_slider->SetValue(PrefData::Sensitivity(m_slider->minValue, m_slider->maxValue));
    }
}

void SensitivityScript::SaveSensToPrefs() {
    if (m_slider != nullptr) {
        engine::Prefs::SetFloat(PrefKeys::SENSITIVITY, m_slider->value());
    }
}

// Does not save. A slider at 0.5 with a scale of 0.3 gives a look speed of 0.15.
void SensitivityScript::ApplyToPlayer() {
    if (m_slider != nullptr && m_movement != nullptr) {
        m_movement->m_lookSpeed = m_slider->value() * m_lookSpeedScale;
    }
}

} // namespace game
