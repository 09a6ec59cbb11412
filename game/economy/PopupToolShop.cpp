/*
 * Refreshes the stock rows at each opening and passes clicks on the spin button to the wheel.
 */
#include "game/economy/PopupToolShop.h"

#include "engine/core/Ref.h"
#include "game/digging/IToolSpinner.h"
#include "game/economy/BuyableItemScript.h"
#include "game/ui/ButtonEffectLogic.h"

namespace game {

PopupToolShop::PopupToolShop(const PopupParts& parts) : BasePopup(parts) {}

void PopupToolShop::Awake() {
    BasePopup::Awake();
    if (m_spinLogic != nullptr) {
        m_spinLogic->onClick.Subscribe([self = engine::Ref<PopupToolShop>(this)] {
            // The spinner is looked up at the click, not when subscribing, so it may be set after
            // Awake; until then a click does nothing.
            if (self && self->m_spinner != nullptr) {
                self->m_spinner->Spin();
            }
        });
    }
}

void PopupToolShop::Show() {
    BasePopup::Show();
    for (BuyableItemScript* row : m_rows) {
        if (row != nullptr) {
            row->InitBuyable();
        }
    }
}

} // namespace game
