#pragma once
// A shop row that sells one consumable (a lamp or a stick of dynamite) at a fixed price and
// shows how many the player owns.
#include "game/economy/BuyItem.h"
#include "game/economy/BuyableItemScript.h"

namespace game {

class ActionableItem;

class ItemStocking : public BuyableItemScript {
public:
    BuyItem buyItem = BuyItem::dynamite;
    ActionableItem* m_specialItem = nullptr; // the lamp or the dynamite action
    engine::ui::Text* m_AmountTxt = nullptr; // the count owned

    // Refreshes the stocked item's count.
    void InitBuyable() override;
    // Spends the price; on success adds one item (sound, analytics, count).
    void BuyAction() override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void RefreshCount();
};

} // namespace game
