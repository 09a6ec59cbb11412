#pragma once
// The battery refill for money, as the battery popup needs it: the price to show and the
// purchase (pay through the HUD's money change, play the fill sound, refill, log it). The
// shop's battery refill row implements it; the scene builder hands it to the popup.
#include <string>

namespace game {

class IBatteryShop {
public:
    virtual ~IBatteryShop() = default;
    // The current price as the row shows it.
    [[nodiscard]] virtual std::string GetPrice() const = 0;
    // False when the money was not enough (the HUD has shown its refusal).
    virtual bool AttemptBuyAction() = 0;
};

} // namespace game
