#include "game/caves/ChestSpawnable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/caves/PopupReward.h"
#include "game/finds/ISpecialData.h"
#include "game/finds/RareGenerator.h"

#include <cstdio>

namespace game {

void ChestSpawnable::ClickInteract() {
    if (opened()) {
        return;
    }
    Chest::ClickInteract();
    engine::GameObject& carrier =
        m_specialData != nullptr ? m_specialData->gameObject() : gameObject();
    const ISpecialData* special = carrier.GetComponent<ISpecialData>();
    if (special == nullptr) {
        // Nothing says which find this is: it cannot be remembered, and would come back.
        std::fprintf(stderr, "orevein: a buried chest without its find record was opened\n");
        return;
    }
    RareGenerator::SetRareCollected(special->SpecialRareData().m_index, RareGenerator::CHEST_KEY);
}

void ChestSpawnable::OpenDone() {
    Chest::OpenDone();
    PopupReward* popup = m_popup != nullptr ? m_popup : PopupReward::Instance;
    if (popup != nullptr) {
        popup->ShowInfor(dataRw);
    }
}

} // namespace game
