/*
 * Charges the price first and adds the item only when Money accepts it, so a refused spend grants
 * nothing. The row keeps no count of its own. RefreshCount rereads the stock when the row is
 * enabled and after a purchase.
 */
#include "game/economy/ItemStocking.h"

#include "engine/ui/Text.h"
#include "game/economy/ActionableItem.h"
#include "game/economy/Consumables.h"
#include "game/economy/Money.h"
#include "game/monetisation/TrackingEvent.h"
#include "game/ui/SoundManager.h"

#include <string>

namespace game {

void ItemStocking::Awake() {
    BuyableItemScript::Awake();
    CalculatePrice();
}

void ItemStocking::OnEnable() {
    RefreshCount();
}

void ItemStocking::RefreshCount() {
    if (m_AmountTxt == nullptr) {
        return;
    }
    int stock = 0;
    if (m_specialItem != nullptr) {
        stock = m_specialItem->GetStock();
    } else {
        stock = buyItem == BuyItem::lamp ? Consumables::LampStock() : Consumables::DynamiteStock();
    }
    m_AmountTxt->text = std::to_string(stock);
}

void ItemStocking::InitBuyable() {
    if (m_specialItem != nullptr) {
        // The change of 0 is made for its side effect: LampAction answers it by rereading the
        // stock and rewriting its own count text.
        m_specialItem->UpdateAmount(0);
    }
}

void ItemStocking::BuyAction() {
    if (!Money::Spend(m_currentPrice)) {
        return; // the HUD has shown "Not enough money" and the money offer
    }
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayShot(sound->m_upgrade);
    }
    TrackingEvent::LogFirebase(BuyItemEventName(buyItem));
    if (m_specialItem != nullptr) {
        m_specialItem->BuyItem();
    }
    // Comes after BuyItem so that the label includes the new item.
    RefreshCount();
}

} // namespace game
