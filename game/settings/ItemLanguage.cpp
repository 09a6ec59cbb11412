/*
 * Drives one row of the language list. Init fills in the name, sets the tick and connects the
 * button; a tap then ticks this row and passes its index to the popup, which unticks the row
 * chosen before.
 */
#include "game/settings/ItemLanguage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/settings/LanguageSetup.h"
#include "game/settings/PopupLanguage.h"
#include "game/ui/ButtonEffectLogic.h"

#include <string>

namespace game {

ItemLanguage::ItemLanguage(const ItemLanguageParts& parts)
    : txtLanguage(parts.txtLanguage), this_button(parts.this_button), tick_done(parts.tick_done) {}

void ItemLanguage::Init(int index, std::string_view language, bool isSelected) {
    languageIndex = index;
    if (txtLanguage != nullptr) {
        txtLanguage->text = std::string(language);
        // Each name is drawn as its own language (Chinese and Japanese pick their Han faces).
        txtLanguage->language = std::string(LanguageSetup::At(index).tag);
    }
    if (isSelected) {
        SelectThis();
    } else {
        UnselectThis();
    }
    // Init may run again to refresh the row; without the flag each run would add a handler and one
    // tap would count several times.
    if (this_button != nullptr && !_connected) {
        _connected = true;
        this_button->onClick.Subscribe([self = engine::Ref<ItemLanguage>(this)] {
            if (self) {
                self->Button_Click();
            }
        });
    }
}

void ItemLanguage::Button_Click() {
    SelectThis();
    // A row without a popup still ticks itself but previews nothing.
    if (popup != nullptr) {
        popup->OnSelectedLanguage(languageIndex);
    }
}

void ItemLanguage::SelectThis() {
    if (tick_done != nullptr) {
        tick_done->SetActive(true);
    }
}

void ItemLanguage::UnselectThis() {
    if (tick_done != nullptr) {
        tick_done->SetActive(false);
    }
}

bool ItemLanguage::isTicked() const {
    return tick_done != nullptr && tick_done->activeSelf();
}

} // namespace game
