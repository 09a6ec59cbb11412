/*
 * Supplies the UI manager's popupBuyShovel, or null without a manager.
 */
#include "game/economy/TableShove.h"

#include "game/ui/UIManager.h"

namespace game {

BasePopup* TableShove::ManagerPopup() const {
    return UIManager::Instance != nullptr ? UIManager::Instance->popupBuyShovel : nullptr;
}

} // namespace game
