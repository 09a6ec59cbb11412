/*
 * Connects a shop row's buy button to its virtual BuyAction on waking and writes the price label
 * from m_currentPrice.
 */
#include "game/economy/BuyableItemScript.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyText.h"

namespace game {

void BuyableItemScript::Awake() {
    if (btnBuy != nullptr) {
        // Holding a Ref makes a click that arrives after the row is destroyed do nothing.
        btnBuy->onClick.Subscribe([self = engine::Ref<BuyableItemScript>(this)] {
            if (self) {
                self->BuyAction();
            }
        });
    }
}

void BuyableItemScript::CalculatePrice() {
    if (m_priceTxt != nullptr) {
        m_priceTxt->text = PriceText(m_currentPrice);
    }
}

} // namespace game
