#pragma once
// A refill row for health or the battery: the price is money per missing percent, rounded
// down (at least 1$ while not full); buying fills the value up. The battery popup uses the
// same row to quote and sell its paid refill.
#include "engine/tween/Tween.h"
#include "game/economy/BuyItem.h"
#include "game/economy/BuyableItemScript.h"
#include "game/player/IBatteryShop.h"

namespace engine::ui {
class Image;
}

namespace game {

class PlayerValue;

class ItemUpFill : public BuyableItemScript, public IBatteryShop {
public:
    static constexpr float BLINK_ALPHA = 0.25f;  // icon opacity at the far end of a blink
    static constexpr float BLINK_SECONDS = 0.4f; // real seconds of one way of a blink

    BuyItem buyItem = BuyItem::battery;
    PlayerValue* m_chargeScript = nullptr; // the health or the battery
    float m_chargeScale = 1.0f;            // money per missing percent
    engine::ui::Text* m_chargePercentageTxt = nullptr;
    engine::ui::Image* m_iconImage = nullptr; // blinks while the value is low

    // Quotes the refill: price text, percentage, the icon's blink.
    void CalculatePrice() override;
    // Buys at the quoted price (nothing when it is 0), then quotes again.
    void BuyAction() override;
    void InitBuyable() override {}

    // The battery popup's paid refill: spends the price the popup quoted (GetPrice's, with
    // no minimum of 1), with no zero check, and fills the value.
    bool AttemptBuyAction() override;
    // The battery popup's quote: the raw price with "Fill", or "Full" when it comes to 0;
    // also sets the percentage text.
    [[nodiscard]] std::string GetPrice() const override;

    [[nodiscard]] bool isBlinking() const { return _blink.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Bought();
    void SetBlinking(bool on);
    engine::Tween _blink;
};

} // namespace game
