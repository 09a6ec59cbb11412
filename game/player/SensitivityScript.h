#pragma once
// The look sensitivity setting: a slider in the settings popup whose value, times a scale,
// is the movement's look speed. Stored as "sens".
#include "engine/core/Component.h"
#include "game/player/PlayerTuning.h"

namespace engine::ui {
class Slider;
}

namespace game {

class CharacterMovement;

class SensitivityScript : public engine::Component {
public:
    engine::ui::Slider* m_slider = nullptr;
    CharacterMovement* m_movement = nullptr;
    float m_lookSpeedScale = PlayerTuning{}.lookSpeedScale; // degrees per pixel at slider 1

    // The popup's set-up: the slider shows the stored value (0.5 when none).
    void GetSensFromPrefs();
    // On close: store the slider's value.
    void SaveSensToPrefs();
    void ApplyToPlayer();
};

} // namespace game
