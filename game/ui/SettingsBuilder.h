#pragma once
// Building the settings popup and the language popup in code, for the scene builder and
// the tests. Both are made inactive; the UI manager (when given) gets them as popupSetting
// and popupLanguage.
//
//   auto tuning = LoadPopupSettingTuning("data/tuning/settings.json");
//   SettingsPopups popups = BuildSettingsPopups(hud.transform(), {.tuning = *tuning.tuning,
//   .uiManager = &ui}); sensitivityScript.m_slider = &popups.sensitivitySlider;   // the player's
//   script popups.setting.m_sens = &sensitivityLink;                  // PopupSettingSensitivity.h
#include "game/ui/PopupSettingTuning.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Slider;
}

namespace game {

class IConsentOptions;
class ISettingsSensitivity;
class PopupLanguage;
class PopupSetting;
class UIManager;

struct SettingsBuild {
    PopupSettingTuning tuning{};
    UIManager* uiManager = nullptr;              // receives both popups
    ISettingsSensitivity* sensitivity = nullptr; // may be set later on the popup (m_sens)
    IConsentOptions* consent = nullptr;          // none: the consent button stays hidden
};

struct SettingsPopups {
    PopupSetting& setting;
    PopupLanguage& language;
    engine::ui::Slider&
        sensitivitySlider; // in the tuning's range; the sensitivity script drives it
};

// `parent` is a full-screen element of the canvas (the popups stretch over it, the language
// popup above the settings popup).
SettingsPopups BuildSettingsPopups(engine::Transform& parent, const SettingsBuild& build = {});

} // namespace game
