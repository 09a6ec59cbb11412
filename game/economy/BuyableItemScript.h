#pragma once
// Base of every buyable row of the shop popups (stock rows, upgrade rows, refill rows): a
// price, its label and a buy button wired to BuyAction when the row is created.
#include "engine/core/Behaviour.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace game {

class BuyableItemScript : public engine::Behaviour {
public:
    int m_currentPrice = 0;                 // money
    engine::ui::Text* m_priceTxt = nullptr; // optional
    engine::ui::Button* btnBuy = nullptr;   // optional; set before the row wakes

    // Fills the row from the current game state (the popup calls it on its first frame).
    virtual void InitBuyable() = 0;
    // Translates the row's cached texts again.
    virtual void OnChangeLanguage() {}
    // The buy button.
    virtual void BuyAction() {}
    // Default: the price label shows m_currentPrice followed by "$".
    virtual void CalculatePrice();

protected:
    BuyableItemScript() = default;
    void Awake() override;
};

} // namespace game
