#pragma once
// The UI shell's headless scene (tests/gameui/ShellFixture.h) with what the settings need on
// top: a UI manager, the cached player state, a silent sound manager and a language source
// the test sets. Objects are made in the order the game scene makes them.
#include "ShellFixture.h" // tests/gameui
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/state/DataController.h"
#include "game/state/PrefData.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ILocalizedWindow.h"
#include "game/ui/LanguageSetup.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"

#include <memory>
#include <string>

namespace settingstest {

using gameuitest::STEP;

// A window that caches translated text: counts the fan-outs and remembers what the
// localisation said at the time.
class CachingWindow final : public game::BasePopup, public game::ILocalizedWindow {
public:
    int changes = 0;
    std::string seen;
    void OnChangeLanguage() override {
        ++changes;
        seen = engine::Locale::Translate("LANGUAGE");
    }
};

// The device language for the length of a test.
class DeviceLanguageScope {
public:
    explicit DeviceLanguageScope(std::string name) {
        game::LanguageSetup::SetDeviceLanguageOverride(std::move(name));
    }
    ~DeviceLanguageScope() { game::LanguageSetup::SetDeviceLanguageOverride({}); }
    DeviceLanguageScope(const DeviceLanguageScope&) = delete;
    DeviceLanguageScope& operator=(const DeviceLanguageScope&) = delete;
};

class SettingsFixture : public gameuitest::ShellFixture {
protected:
    SettingsFixture() {
        // A process-wide cache: a new process starts with nothing chosen.
        game::DataController::languageIndex = -1;
        dataObject = &scene->CreateObject("DataController");
        data = &dataObject->AddComponent<game::DataController>();
        uiObject = &scene->CreateObject("UIManager");
        manager = &uiObject->AddComponent<game::UIManager>();
        auto& upgradeObject = scene->CreateObject("PopupUpgrade");
        upgradeObject.SetActive(false);
        upgrade = &upgradeObject.AddComponent<CachingWindow>();
        manager->popupUpgrade = upgrade;
        auto& soundObject = scene->CreateObject("SoundManager");
        music = &soundObject.AddComponent<engine::AudioSource>();
        shot = &soundObject.AddComponent<engine::AudioSource>();
        game::SoundSources sources;
        sources.music = music;
        sources.sounds = {shot};
        sound = &soundObject.AddComponent<game::SoundManager>(sources, game::SoundClips{});
    }

    engine::GameObject* dataObject = nullptr;
    game::DataController* data = nullptr;
    engine::GameObject* uiObject = nullptr;
    game::UIManager* manager = nullptr;
    CachingWindow* upgrade = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* shot = nullptr;
    game::SoundManager* sound = nullptr;
};

} // namespace settingstest
