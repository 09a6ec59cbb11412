#pragma once
// The settings popup: music and sound-effect switches with their off marks, the look
// sensitivity slider, the language button and the current language's name, the privacy
// page, the consent options (only where consent applies) and the developer cheat popup.
//
// It also owns the game's language: Init (run by the UI manager on its first frame) applies
// the stored language, SetLanguage picks the device's language for the first-launch list,
// and OnChangeLanguage previews a language or makes it the player's.
//
// The popup's pieces are given to the constructor (SettingsBuilder.h makes them). Until the
// consent manager exists `consent` stays null and the consent button hidden; until the
// cheat popup exists the cheat button does nothing visible.
#include "engine/platform/Device.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ISettingsInit.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Slider;
class Text;
} // namespace engine::ui

namespace game {

class ButtonEffectLogic;
class IConsentOptions;
class SensitivityScript;

struct PopupSettingParts {
    PopupParts popup{};
    ButtonEffectLogic* btnMusic = nullptr;
    ButtonEffectLogic* btnSfx = nullptr;
    engine::GameObject* offMusic = nullptr; // shown while music is off
    engine::GameObject* offSfx = nullptr;   // shown while sound effects are off
    ButtonEffectLogic* btnLanguage = nullptr;
    ButtonEffectLogic* btnPrivacy = nullptr;
    ButtonEffectLogic* btnModify = nullptr; // consent options; hidden unless consent applies
    ButtonEffectLogic* btnCheat = nullptr;
    engine::ui::Text* txtLanguage = nullptr;  // the current language's own name
    engine::ui::Slider* sensSlider = nullptr; // the look-sensitivity slider
    // The slider's script; SettingsBuilder puts it on the popup.
    SensitivityScript* m_sens = nullptr;
    IConsentOptions* consent = nullptr;
    std::string privacyUrl{}; // the maker's privacy policy page (data/tuning/settings.json)
};

class PopupSetting : public BasePopup, public ISettingsInit {
public:
    // The advertisement level and placement every close asks for.
    static constexpr int CLOSE_AD_LEVEL = 1;
    static constexpr AdsAdapter::where CLOSE_AD_PLACEMENT = AdsAdapter::where::inter_off_setting;

    // How a close asks for its interstitial. Empty (the default) goes to AdsAdapter::Instance.
    using InterstitialRequest =
        std::function<void(int level, AdsAdapter::where placement, bool needAdsBreak)>;
    // How the privacy page is opened. Empty (the default) uses the device's browser.
    using UrlOpener = std::function<engine::OpenResult(std::string_view url)>;

    explicit PopupSetting(const PopupSettingParts& parts = {});

    ButtonEffectLogic* btnMusic;
    ButtonEffectLogic* btnSfx;
    engine::GameObject* offMusic;
    engine::GameObject* offSfx;
    ButtonEffectLogic* btnLanguage;
    ButtonEffectLogic* btnPrivacy;
    ButtonEffectLogic* btnModify;
    ButtonEffectLogic* btnCheat;
    engine::ui::Text* txtLanguage;
    engine::ui::Slider* sensSlider;
    SensitivityScript* m_sens;
    IConsentOptions* consent;
    std::string privacyUrl;
    InterstitialRequest requestInterstitial{};
    UrlOpener openUrl{};

    // Index of the language shown (previewed or the player's); -1 before Init.
    int language_index = -1;
    // Library names, list order (LanguageSetup.h).
    std::vector<std::string> languages;
    // The languages' own names, list order.
    static const std::vector<std::string> LanguagesRaw;

    // Applies the stored language (none stored: English, stored as the player's), the off
    // marks and the stored sensitivity. The stored index is written at the end of the
    // frame, after the first-launch check of the same frame has read it whichever of the
    // two starts first.
    void Init() override;
    // The cached language index (not stored) = the device language's row, English when the
    // device speaks none of the fourteen. The first-launch check calls it before showing
    // the language popup.
    void SetLanguage();
    // setData false: preview `index` (the localisation switches and every text follows).
    // setData true: also store it as the player's language, show its name and let the UI
    // manager re-translate the windows that cache text. An index outside the list is ignored.
    void OnChangeLanguage(int index, bool setData);

    void ChangeMusic();
    void ChangeSfx();
    // Shows the cheat popup, when the UI manager has one.
    void OpenCheat();
    // Opens privacyUrl in the device's browser.
    engine::OpenResult Privacy();
    // Shows the language popup, when the UI manager has one.
    void OpenLanguage();

    // Stores and applies the sensitivity, closes, then asks for the settings-close interstitial.
    void Hide() override;

    // Shows each off mark exactly when its setting is off.
    void RefreshSoundMarks();

protected:
    void Awake() override;
    void Start() override;

private:
    void StoreLanguageIndex(int index);
};

} // namespace game
