/*
 * Opens the popup set on the table, else the one ManagerPopup supplies; with neither, interacting
 * does nothing.
 */
#include "game/economy/ShopTable.h"

#include "game/ui/BasePopup.h"

namespace game {

void ShopTable::ClickInteract() {
    BasePopup* popup = m_popup != nullptr ? m_popup : ManagerPopup();
    if (popup != nullptr) {
        popup->Show();
    }
}

} // namespace game
