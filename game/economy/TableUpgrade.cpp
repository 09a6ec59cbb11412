/*
 * Supplies the UI manager's upgrade popup, or null without a manager.
 */
#include "game/economy/TableUpgrade.h"

#include "game/ui/UIManager.h"

namespace game {

BasePopup* TableUpgrade::ManagerPopup() const {
    return UIManager::Instance != nullptr ? UIManager::Instance->popupUpgrade : nullptr;
}

} // namespace game
