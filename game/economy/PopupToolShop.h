#pragma once
// The tool shop table's popup: the lamp and dynamite stock rows, and the power-up wheel's
// spin button.
#include "game/ui/BasePopup.h"

#include <vector>

namespace game {

class BuyableItemScript;
class ButtonEffectLogic;
class IToolSpinner;

class PopupToolShop : public BasePopup {
public:
    explicit PopupToolShop(const PopupParts& parts = {});

    IToolSpinner* m_spinner = nullptr;        // the wheel; null while the scene has none
    ButtonEffectLogic* m_spinLogic = nullptr; // the spin button, wired when created
    std::vector<BuyableItemScript*> m_rows;   // the stock rows, refreshed at every opening

    void Show() override;

protected:
    void Awake() override;
};

} // namespace game
