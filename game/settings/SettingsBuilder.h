#pragma once
// Building the settings popup and the language popup in code, for the scene builder and
// the tests. Both are made inactive; the UI manager (when given) gets them as popupSetting
// and popupLanguage. The popup carries the player's sensitivity script on its slider; the
// movement whose look speed it sets may also be given later (popups.sensitivity.m_movement).
//
//   auto tuning = LoadPopupSettingTuning("data/tuning/settings.json"); // message on failure
//   SettingsPopups popups = BuildSettingsPopups(
//       hud.transform(), {.tuning = *tuning.tuning, .uiManager = &ui, .movement = &movement});
#include "game/player/PlayerTuning.h"
#include "game/settings/PopupSettingTuning.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Slider;
}

namespace game {

class CharacterMovement;
class IConsentOptions;
class PopupLanguage;
class PopupSetting;
class SensitivityScript;
class UIManager;

struct SettingsBuild {
    PopupSettingTuning tuning{};
    UIManager* uiManager = nullptr;        // receives both popups
    CharacterMovement* movement = nullptr; // whose look speed the sensitivity sets
    // Degrees per pixel at slider value 1: the player's tuning.
    float lookSpeedScale = PlayerTuning{}.lookSpeedScale;
    IConsentOptions* consent = nullptr; // none: the consent button stays hidden
    // The developer's "DEV" button (opening the cheat popup): a development build or --dev
    // only; a release build has none at all.
    bool developerTools = false;
};

struct SettingsPopups {
    PopupSetting& setting;
    PopupLanguage& language;
    engine::ui::Slider& sensitivitySlider; // in the tuning's range
    SensitivityScript& sensitivity;        // on the settings popup, driving the slider
};

// `parent` is a full-screen element of the canvas (the popups stretch over it, the language
// popup above the settings popup).
SettingsPopups BuildSettingsPopups(engine::Transform& parent, const SettingsBuild& build = {});

} // namespace game
