/*
 * Runs the language popup. Awake ticks the row of the cached index, connects the rows and the
 * confirm button, and subscribes to language refreshes. A tapped row calls OnSelectedLanguage,
 * which moves the tick and has the settings popup preview the language; confirming sends the same
 * index again, this time to be stored. _languageIndex links the two steps.
 */
#include "game/settings/PopupLanguage.h"

#include "engine/core/Ref.h"
#include "engine/locale/Locale.h"
#include "engine/ui/Text.h"
#include "game/model/DataController.h"
#include "game/settings/ItemLanguage.h"
#include "game/settings/PopupSetting.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/UIManager.h"

#include <cstddef>

namespace game {

PopupLanguage::PopupLanguage(const PopupLanguageParts& parts)
    : BasePopup(parts.popup), buttonOk(parts.buttonOk), itemLanguages(parts.itemLanguages),
      txtLanguage(parts.txtLanguage), txtConfirm(parts.txtConfirm),
      popupSetting(parts.popupSetting) {}

void PopupLanguage::Awake() {
    BasePopup::Awake();
    _languageIndex = DataController::languageIndex;
    const std::vector<std::string>& names = PopupSetting::LanguagesRaw;
    // The shorter of the two lists sets the limit, and a null row is skipped without shifting the
    // others, so row i keeps language i.
    for (std::size_t i = 0; i < itemLanguages.size() && i < names.size(); ++i) {
        if (ItemLanguage* row = itemLanguages[i]) {
            row->popup = this;
            const int index = static_cast<int>(i);
            row->Init(index, names[i], index == _languageIndex);
        }
    }
    if (buttonOk != nullptr) {
        buttonOk->onClick.Subscribe([self = engine::Ref<PopupLanguage>(this)] {
            if (self) {
                self->Button_OK_Click();
            }
        });
    }
    Retranslate();
    // The title and the button follow every language change, previews included.
    if (engine::Localization* localization = engine::Locale::Current()) {
        _subscribedTo = localization;
        _refreshToken =
            localization->OnRefresh().Subscribe([self = engine::Ref<PopupLanguage>(this)] {
                if (self) {
                    self->Retranslate();
                }
            });
    }
}

void PopupLanguage::OnDestroy() {
    // The stored pointer is followed only while it is still the current localisation. If that was
    // replaced, the old one may be gone, and its subscription needs no removal here.
    if (_subscribedTo != nullptr && engine::Locale::Current() == _subscribedTo) {
        _subscribedTo->OnRefresh().Unsubscribe(_refreshToken);
    }
    _subscribedTo = nullptr;
    BasePopup::OnDestroy();
}

PopupSetting* PopupLanguage::Settings() const {
    // Looked up on each call, so a settings popup registered with the UI manager after this one
    // was created is still found.
    if (popupSetting != nullptr) {
        return popupSetting;
    }
    return UIManager::Instance != nullptr
               ? dynamic_cast<PopupSetting*>(UIManager::Instance->popupSetting)
               : nullptr;
}

void PopupLanguage::Retranslate() {
    if (txtLanguage != nullptr) {
        txtLanguage->text = engine::Locale::Translate("LANGUAGE");
    }
    if (txtConfirm != nullptr) {
        txtConfirm->text = engine::Locale::Translate("confirm");
    }
}

void PopupLanguage::OnSelectedLanguage(int index) {
    if (index == _languageIndex) {
        return; // the row's own tick stays on
    }
    // The old index can be -1 or lie beyond the rows, in which case there is no tick to remove.
    // The tapped row has already ticked itself in Button_Click.
    if (_languageIndex >= 0 && static_cast<std::size_t>(_languageIndex) < itemLanguages.size()) {
        if (ItemLanguage* previous = itemLanguages[static_cast<std::size_t>(_languageIndex)]) {
            previous->UnselectThis();
        }
    }
    _languageIndex = index;
    if (PopupSetting* settings = Settings()) {
        settings->OnChangeLanguage(index, false);
    }
    // Needed when no localisation was current in Awake, since there is then no subscription to
    // update these texts.
    Retranslate();
}

void PopupLanguage::Button_OK_Click() {
    // With no row chosen (-1) nothing is stored and the popup just closes.
    if (PopupSetting* settings = Settings(); settings != nullptr && _languageIndex >= 0) {
        settings->OnChangeLanguage(_languageIndex, true);
    }
    Hide();
}

} // namespace game
