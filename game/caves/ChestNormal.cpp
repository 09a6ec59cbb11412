/*
 * Saves the flag on interact but shows the rewards only from OpenDone.
 */
#include "game/caves/ChestNormal.h"

#include "game/caves/CaveChestManager.h"
#include "game/caves/PopupReward.h"

namespace game {

void ChestNormal::ClickInteract() {
    if (opened()) {
        return;
    }
    // The base call makes opened() true, so the check above must come before it.
    Chest::ClickInteract();
    CaveChestManager::SaveChest(m_index);
}

void ChestNormal::OpenDone() {
    Chest::OpenDone();
    PopupReward* popup = m_popup != nullptr ? m_popup : PopupReward::Instance;
    if (popup != nullptr) {
        popup->ShowInfor(dataRw);
    }
}

} // namespace game
