/*
 * Handles the settings popup and switches the game's language. Init, the language popup's previews
 * and its confirm button all go through OnChangeLanguage, whose setData flag separates a preview
 * from a stored choice. The sound switches write through SoundManager or straight to the
 * preferences, and the off marks are then read back from there. Closing saves the sensitivity
 * before it asks for the advertisement.
 */
#include "game/settings/PopupSetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/locale/Locale.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/model/DataController.h"
#include "game/model/PrefData.h"
#include "game/player/SensitivityScript.h"
#include "game/settings/LanguageSetup.h"
#include "game/settings/PopupSettingConsent.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cstdio>

namespace game {

namespace {

// Built from the same table in the same order as DisplayNames, so one index fits both `languages`
// and LanguagesRaw.
std::vector<std::string> LibraryNames() {
    std::vector<std::string> names;
    for (const LanguageEntry& entry : LanguageSetup::Languages()) {
        names.emplace_back(entry.name);
    }
    return names;
}

std::vector<std::string> DisplayNames() {
    std::vector<std::string> names;
    for (const LanguageEntry& entry : LanguageSetup::Languages()) {
        names.emplace_back(entry.displayName);
    }
    return names;
}

// Through the cached player state when the scene has one, so its cached index follows.
void WriteLanguageIndex(int index) {
    if (DataController::Instance != nullptr) {
        DataController::Instance->SetLanguageIndex(index);
    } else {
        DataController::languageIndex = index;
        PrefData::SetSettingLanguageIndex(index);
    }
}

// `action` is a plain function pointer, so the lambdas passed in cannot capture; they reach the
// popup through their parameter.
void Subscribe(ButtonEffectLogic* button, PopupSetting* popup, void (*action)(PopupSetting&)) {
    if (button == nullptr) {
        return;
    }
    // The handle reads empty once the popup is gone, should the button outlive it.
    button->onClick.Subscribe([self = engine::Ref<PopupSetting>(popup), action] {
        if (self) {
            action(*self);
        }
    });
}

} // namespace

const std::vector<std::string> PopupSetting::LanguagesRaw = DisplayNames();

PopupSetting::PopupSetting(const PopupSettingParts& parts)
    : BasePopup(parts.popup), btnMusic(parts.btnMusic), btnSfx(parts.btnSfx),
      offMusic(parts.offMusic), offSfx(parts.offSfx), btnLanguage(parts.btnLanguage),
      btnPrivacy(parts.btnPrivacy), btnModify(parts.btnModify), btnCheat(parts.btnCheat),
      txtLanguage(parts.txtLanguage), sensSlider(parts.sensSlider), m_sens(parts.m_sens),
      consent(parts.consent), privacyUrl(parts.privacyUrl), languages(LibraryNames()) {}

void PopupSetting::Awake() {
    BasePopup::Awake();
    // Without a consent object, or where none is required, the button is hidden and gets no
    // handler.
    const bool consentApplies = consent != nullptr && consent->RequireCmp();
    if (btnModify != nullptr) {
        btnModify->gameObject().SetActive(consentApplies);
        if (consentApplies) {
            // The handler keeps the bare consent pointer, so that object must live as long as the
            // button can be tapped.
            btnModify->onClick.Subscribe(
                [options = consent] { options->ShowPrivacyOptionsForm(); });
        }
    }
}

void PopupSetting::Start() {
    Subscribe(btnMusic, this, [](PopupSetting& p) { p.ChangeMusic(); });
    Subscribe(btnSfx, this, [](PopupSetting& p) { p.ChangeSfx(); });
    Subscribe(btnLanguage, this, [](PopupSetting& p) { p.OpenLanguage(); });
    Subscribe(btnPrivacy, this, [](PopupSetting& p) { static_cast<void>(p.Privacy()); });
    Subscribe(btnCheat, this, [](PopupSetting& p) { p.OpenCheat(); });
}

void PopupSetting::Init() {
    const int stored = PrefData::SettingLanguageIndex();
    language_index = stored;
    const int count = static_cast<int>(languages.size());
    // -1 means no language chosen yet and passes without a message; any other value outside the
    // list is reported. With fourteen languages, 14 and -2 are reported while -1 is not, and all
    // three end up as English.
    if (stored >= count || stored < -1) {
        std::fprintf(
            stderr,
            "orevein: the saved language %d is not in the language list (0..%d); using English\n",
            stored, count - 1);
    }
    const int index = stored >= 0 && stored < count ? stored : LanguageSetup::ENGLISH;
    // Called as a preview because setData true would write the index at once, ahead of the
    // first-launch check. The label, the UI manager and the delayed store that follow make up for
    // what a preview leaves out.
    OnChangeLanguage(index, false);
    if (txtLanguage != nullptr) {
        txtLanguage->text = LanguagesRaw[static_cast<std::size_t>(index)];
    }
    if (UIManager::Instance != nullptr) {
        UIManager::Instance->OnChangeLanguage();
    }
    StoreLanguageIndex(index);
    RefreshSoundMarks();
    if (m_sens != nullptr) {
        // The stored value must be loaded before it is applied to the player.
        m_sens->GetSensFromPrefs();
        m_sens->ApplyToPlayer();
    }
}

// The first-launch check reads the stored index on the same first frame as Init runs;
// writing it at the end of that frame's updates lets the check see "none chosen" whichever
// of the two starts first.
void PopupSetting::StoreLanguageIndex(int index) {
    // Without a tween runner nothing could run the delayed call, so the index is written
    // immediately.
    if (!engine::Tweens::IsInstalled()) {
        WriteLanguageIndex(index);
        return;
    }
    // Remembers the save as it is now, to notice a change before the delayed call runs. On a first
    // launch `seen` is -1; if the player has confirmed row 3 by then, the save holds 3, the two
    // differ and English is not written over it.
    const int seen = PrefData::SettingLanguageIndex();
    engine::Tweens::Runner()
        .DelayedCall(0.0f,
                     [index, seen] {
                         // A language confirmed in the meantime wins.
                         if (PrefData::SettingLanguageIndex() == seen) {
                             WriteLanguageIndex(index);
                         }
                     })
        .SetRealTime()
        .SetTarget(this);
}

void PopupSetting::SetLanguage() {
    const std::string device = LanguageSetup::DeviceLanguage();
    // The match is by exact spelling, so an override must use the library name. An unknown name
    // falls back to index 0, English. Only the cached index changes; the save still says that
    // nothing was chosen.
    const auto it = std::find(languages.begin(), languages.end(), device);
    DataController::languageIndex =
        it != languages.end() ? static_cast<int>(it - languages.begin()) : 0;
}

void PopupSetting::OnChangeLanguage(int index, bool setData) {
    if (index < 0 || index >= static_cast<int>(languages.size())) {
        std::fprintf(stderr, "orevein: language %d is not in the language list (0..%zu); ignored\n",
                     index, languages.size() - 1);
        return;
    }
    // Set before the refresh below, so anything that reacts to the refresh reads the new index.
    language_index = index;
    const std::string& language = languages[static_cast<std::size_t>(index)];
    if (engine::Localization* localization = engine::Locale::Current()) {
        if (!localization->SetCurrentLanguage(language)) {
            std::fprintf(stderr, "orevein: the localisation has no language \"%s\"\n",
                         language.c_str());
        }
    }
    if (engine::ui::UiSystem* ui = engine::ui::UiSystem::Current();
        ui != nullptr && ui->fonts() != nullptr) {
        // Han characters are drawn in the face of the language being read.
        const int row = LanguageSetup::IndexOf(language);
        ui->fonts()->SetDefaultLanguage(std::string(LanguageSetup::At(row).tag));
    }
    // Refresh comes after both the language and the default font language are switched, so texts
    // that update on it see the two together.
    if (engine::Localization* localization = engine::Locale::Current()) {
        localization->Refresh();
    }
    // A preview ends here: the save, the cached index and the name on the settings popup keep the
    // player's language.
    if (!setData) {
        return;
    }
    WriteLanguageIndex(index);
    if (txtLanguage != nullptr) {
        txtLanguage->text = LanguagesRaw[static_cast<std::size_t>(index)];
    }
    if (UIManager::Instance != nullptr) {
        UIManager::Instance->OnChangeLanguage();
    }
}

void PopupSetting::ChangeMusic() {
    if (SoundManager::Instance != nullptr) {
        SoundManager::Instance->ChangeSettingMusic();
    } else {
        PrefData::SetSettingMusic(
            !PrefData::SettingMusic()); // the manager applies it when it starts
    }
    // The marks read the preferences, so this has to follow the switch in either branch.
    RefreshSoundMarks();
}

void PopupSetting::ChangeSfx() {
    if (SoundManager::Instance != nullptr) {
        SoundManager::Instance->ChangeSettingSfx();
    } else {
        // With no manager in the scene the stored switch is flipped directly.
        PrefData::SetSettingSfx(!PrefData::SettingSfx());
    }
    RefreshSoundMarks();
}

void PopupSetting::RefreshSoundMarks() {
    if (offMusic != nullptr) {
        offMusic->SetActive(!PrefData::SettingMusic());
    }
    if (offSfx != nullptr) {
        offSfx->SetActive(!PrefData::SettingSfx());
    }
}

void PopupSetting::OpenCheat() {
    if (UIManager::Instance != nullptr && UIManager::Instance->popupCheat != nullptr) {
        UIManager::Instance->popupCheat->Show();
    }
}

void PopupSetting::OpenLanguage() {
    if (UIManager::Instance != nullptr && UIManager::Instance->popupLanguage != nullptr) {
        UIManager::Instance->popupLanguage->Show();
    }
}

// Failure is reported twice, on stderr and in the result, so a caller may ignore the result, as
// the button's handler does. With no address set, nothing is opened.
engine::OpenResult PopupSetting::Privacy() {
    if (privacyUrl.empty()) {
        std::fprintf(stderr, "orevein: no privacy policy address is set (privacyUrl in "
                             "data/tuning/settings.json)\n");
        return {false, "no privacy policy address is set"};
    }
    // A set `openUrl` replaces the device's browser, so the page can be redirected without
    // changing this method.
    engine::OpenResult result = openUrl ? openUrl(privacyUrl) : engine::Device::OpenURL(privacyUrl);
    if (!result.opened) {
        std::fprintf(stderr, "orevein: the privacy policy page %s did not open: %s\n",
                     privacyUrl.c_str(), result.message.c_str());
    }
    return result;
}

void PopupSetting::Hide() {
    // Saved while closing rather than on each slider move, then applied so the player's look speed
    // matches the save.
    if (m_sens != nullptr) {
        m_sens->SaveSensToPrefs();
        m_sens->ApplyToPlayer();
    }
    BasePopup::Hide();
    // A set callback takes the place of the adapter, so a close makes at most one request. With
    // neither present the popup simply closes.
    if (requestInterstitial) {
        requestInterstitial(CLOSE_AD_LEVEL, CLOSE_AD_PLACEMENT, false);
    } else if (AdsAdapter::Instance != nullptr) {
        AdsAdapter::Instance->ShowInterstitial(CLOSE_AD_LEVEL, CLOSE_AD_PLACEMENT, false, {}, {});
    }
}

} // namespace game
