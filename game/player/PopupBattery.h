#pragma once
// The battery refill offer: for money through the shop's battery refill, or for a rewarded
// video. Closed without a choice, the battery stays empty.
#include "game/ui/BasePopup.h"

namespace engine::ui {
class Text;
}

namespace game {

class ButtonEffectLogic;
class EnergyScript;
class IBatteryShop;

struct PopupBatteryParts {
    PopupParts popup{};
    ButtonEffectLogic* acceptBtn = nullptr;     // rewarded refill; optional
    ButtonEffectLogic* fillNormalBtn = nullptr; // paid refill; optional
    engine::ui::Text* fillText = nullptr;       // the paid refill's price
};

class PopupBattery : public BasePopup {
public:
    explicit PopupBattery(const PopupBatteryParts& parts = {});

    ButtonEffectLogic* m_acceptBtn;
    ButtonEffectLogic* m_fillNormalBtn;
    engine::ui::Text* m_fillText;
    // The shop's battery refill (null in a scene without the shop: the paid button does
    // nothing).
    IBatteryShop* m_batteryItem = nullptr;
    // The battery the rewarded refill fills.
    EnergyScript* m_energy = nullptr;

    void Show() override;
    void AdsReward_FillBattery();
    void FillBattery();
    void BuyFillBattery();

protected:
    void Awake() override;
};

} // namespace game
