#pragma once
// The UI shell's headless scene (tests/game/ui/ShellFixture.h) turned into a small game
// start: a save on disk, the cached player state, the game manager (with its first-launch
// check), the UI manager with a window that caches text, a silent sound manager, and the
// settings and language popups as the scene builder makes them. Restart() ends the scene,
// closes the save and starts again from it, as a new process would.
#include "ShellFixture.h" // tests/game/ui
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/model/DataController.h"
#include "game/model/PrefData.h"
#include "game/model/PrefKeys.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/player/CharacterMovement.h"
#include "game/player/SensitivityScript.h"
#include "game/settings/ItemLanguage.h"
#include "game/settings/LanguageSetup.h"
#include "game/settings/PopupLanguage.h"
#include "game/settings/PopupSetting.h"
#include "game/settings/SettingsBuilder.h"
#include "game/state/GameManager.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ILocalizedWindow.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"
#include "support/TempDir.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

struct AdRequest {
    int level;
    game::AdsAdapter::where placement;
    bool needAdsBreak;
    float storedSens; // "sens" in the save when the request came
    float lookSpeed;  // the movement's look speed then
};

struct GameStart {
    bool checkFirst = true; // the game manager made before the UI manager (it starts first)
    game::IConsentOptions* consent = nullptr;
};

class SettingsFixture : public gameuitest::ShellFixture {
protected:
    SettingsFixture() { OpenSave(); }
    ~SettingsFixture() override {
        runtime.scenes().LoadScene({"end", {}});
        _saveScope.reset();
        _save.reset();
    }

    // Makes the game scene's objects in the game's order and runs the first frame.
    void StartGame(const GameStart& start = {}) {
        game::DataController::languageIndex = -1; // a process-wide cache: new processes start empty
        scene = &runtime.scenes().LoadScene({"Game", {}});
        canvas = &engine::ui::CreateCanvas("Canvas", {.matchWidthOrHeight = 1.0f});
        data = &scene->CreateObject("DataController").AddComponent<game::DataController>();
        if (start.checkFirst) {
            gameManager = &scene->CreateObject("GameManager").AddComponent<game::GameManager>();
        }
        manager = &scene->CreateObject("UIManager").AddComponent<game::UIManager>();
        if (!start.checkFirst) {
            gameManager = &scene->CreateObject("GameManager").AddComponent<game::GameManager>();
        }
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

        ads.clear();
        // The player's movement, asleep: only its look speed matters here.
        auto& player = scene->CreateObject("Player");
        player.SetActive(false);
        movement = &player.AddComponent<game::CharacterMovement>();
        const auto tuning = game::LoadPopupSettingTuning(std::string(OREVEIN_TEST_SOURCE_DIR) +
                                                         "/data/tuning/settings.json");
        EXPECT_TRUE(tuning.tuning.has_value()) << tuning.error;
        game::SettingsPopups popups = game::BuildSettingsPopups(
            root(), {.tuning = tuning.tuning.value_or(game::PopupSettingTuning{}),
                     .uiManager = manager,
                     .movement = movement,
                     .consent = start.consent,
                     .developerTools = true});
        setting = &popups.setting;
        language = &popups.language;
        slider = &popups.sensitivitySlider;
        sensitivity = &popups.sensitivity;
        setting->requestInterstitial = [this](int level, game::AdsAdapter::where placement,
                                              bool needAdsBreak) {
            ads.push_back({level, placement, needAdsBreak,
                           engine::Prefs::GetFloat(game::PrefKeys::SENSITIVITY, -1.0f),
                           movement->m_lookSpeed});
        };
        setting->openUrl = [this](std::string_view url) {
            opened.emplace_back(url);
            return engine::OpenResult{true, "test"};
        };
        Frame();
    }

    // Ends the scene and the process's state, reopens the save and starts again.
    void Restart(const GameStart& start = {}) {
        runtime.scenes().LoadScene({"between", {}});
        Frame();
        localization.SetCurrentLanguage("English"); // a new process starts in English
        CloseSave();
        OpenSave();
        StartGame(start);
    }

    // Lets a popup's show animation end and its close button appear.
    void Settle() { Run(1.6); }
    void TapObject(const engine::GameObject& object) { Tap(CentreOf(object)); }

    [[nodiscard]] game::ItemLanguage& Row(int i) const {
        return *language->itemLanguages.at(static_cast<std::size_t>(i));
    }
    [[nodiscard]] std::vector<int> TickedRows() const {
        std::vector<int> rows;
        for (std::size_t i = 0; i < language->itemLanguages.size(); ++i) {
            if (language->itemLanguages[i]->isTicked()) {
                rows.push_back(static_cast<int>(i));
            }
        }
        return rows;
    }

    game::DataController* data = nullptr;
    game::GameManager* gameManager = nullptr;
    game::UIManager* manager = nullptr;
    CachingWindow* upgrade = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* shot = nullptr;
    game::SoundManager* sound = nullptr;
    game::PopupSetting* setting = nullptr;
    game::PopupLanguage* language = nullptr;
    engine::ui::Slider* slider = nullptr;
    game::CharacterMovement* movement = nullptr;
    game::SensitivityScript* sensitivity = nullptr;
    std::vector<AdRequest> ads;
    std::vector<std::string> opened;

private:
    void OpenSave() {
        engine::StoreSettings settings;
        settings.m_path = _saveDir / "save.db";
        _save = engine::KeyValueStore::Open(settings);
        _saveScope.emplace(*_save);
    }
    void CloseSave() {
        _saveScope.reset();
        _save.reset(); // commits what is pending, as quitting does
    }

    testsupport::TempDir _saveDir{"settings"};
    std::unique_ptr<engine::KeyValueStore> _save;
    std::optional<engine::Prefs::Scope> _saveScope;
};

} // namespace settingstest
