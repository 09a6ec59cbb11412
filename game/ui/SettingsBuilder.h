#pragma once
// Building the settings popup and the language popup in code, for the scene builder and
// the tests. Both are made inactive; the UI manager (when given) gets them as popupSetting
// and popupLanguage. The player's sensitivity script (the player builder makes it) drives
// the popup's slider: give it here or connect it later with ConnectSensitivity.
//
//   auto tuning = LoadPopupSettingTuning("data/tuning/settings.json");  // message on failure
//   SettingsPopups popups = BuildSettingsPopups(
//       hud.transform(), {.tuning = *tuning.tuning, .uiManager = &ui, .sensitivity =
//       player.sensitivity});
#include "game/ui/PopupSettingTuning.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Slider;
}

namespace game {

class IConsentOptions;
class PopupLanguage;
class PopupSetting;
class SensitivityScript;
class UIManager;

struct SettingsBuild {
    PopupSettingTuning tuning{};
    UIManager* uiManager = nullptr;           // receives both popups
    SensitivityScript* sensitivity = nullptr; // the player's; none: ConnectSensitivity later
    IConsentOptions* consent = nullptr;       // none: the consent button stays hidden
};

struct SettingsPopups {
    PopupSetting& setting;
    PopupLanguage& language;
    engine::ui::Slider& sensitivitySlider; // in the tuning's range
};

// `parent` is a full-screen element of the canvas (the popups stretch over it, the language
// popup above the settings popup).
SettingsPopups BuildSettingsPopups(engine::Transform& parent, const SettingsBuild& build = {});

// The script drives the popup's slider, and the popup loads, stores and applies through it.
void ConnectSensitivity(PopupSetting& setting, SensitivityScript& script);

} // namespace game
