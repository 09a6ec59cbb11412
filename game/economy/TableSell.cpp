/*
 * Supplies the UI manager's selling popup, or null without a manager.
 */
#include "game/economy/TableSell.h"

#include "game/ui/UIManager.h"

namespace game {

BasePopup* TableSell::ManagerPopup() const {
    return UIManager::Instance != nullptr ? UIManager::Instance->popupSell : nullptr;
}

} // namespace game
