#pragma once
// The language list: fourteen rows, each language by its own name, the chosen one ticked.
// Tapping a row previews its language at once (every text on screen follows); the confirm
// button makes it the player's language. Closing without confirming keeps the preview on
// screen until the next start, when the stored language comes back.
//
// The rows are set up when the popup first opens (its creation step), ticking the cached
// language index: the player's language, or the device's on a first launch.
#include "engine/locale/LocaleRefreshEvent.h"
#include "game/ui/BasePopup.h"

#include <vector>

namespace engine {
class Localization;
}
namespace engine::ui {
class Text;
}

namespace game {

class ButtonEffectLogic;
class ItemLanguage;
class PopupSetting;

struct PopupLanguageParts {
    PopupParts popup{};
    ButtonEffectLogic* buttonOk = nullptr;
    std::vector<ItemLanguage*> itemLanguages{}; // row i shows language i; at most fourteen
    engine::ui::Text* txtLanguage = nullptr;    // the title, "LANGUAGE" translated
    engine::ui::Text* txtConfirm = nullptr;     // the confirm button's label
    // Null: the UI manager's settings popup.
    PopupSetting* popupSetting = nullptr;
};

class PopupLanguage : public BasePopup {
public:
    explicit PopupLanguage(const PopupLanguageParts& parts = {});

    ButtonEffectLogic* buttonOk;
    std::vector<ItemLanguage*> itemLanguages;
    engine::ui::Text* txtLanguage;
    engine::ui::Text* txtConfirm;
    PopupSetting* popupSetting;

    // A row was tapped: the ticked row again changes nothing; another row moves the tick
    // and previews its language.
    void OnSelectedLanguage(int index);
    // Makes the ticked language the player's, then closes.
    void Button_OK_Click();

    // The row currently ticked; -1 before the popup first opened.
    [[nodiscard]] int languageIndex() const { return _languageIndex; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] PopupSetting* Settings() const;
    void Retranslate();

    int _languageIndex = -1;
    engine::Localization* _subscribedTo = nullptr;
    engine::LocaleRefreshEvent::Token _refreshToken = 0;
};

} // namespace game
