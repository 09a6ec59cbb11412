#pragma once
// The upgrade table's popup: one row per upgrade, the health and battery refill rows, and
// the swap of the shovel rows for the drill rows once the shovel becomes the drill. Opening
// it saves the game; closing it asks for an interstitial.
#include "game/ui/BasePopup.h"
#include "game/ui/ILocalizedWindow.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class BuyableItemScript;
class ButtonEffectLogic;

class PopupUpgrade : public BasePopup, public ILocalizedWindow {
public:
    static constexpr int TUTOR_STEP_UPGRADE_OPENED = 12;

    explicit PopupUpgrade(const PopupParts& parts = {});

    std::vector<BuyableItemScript*> m_buyAbles; // every row, in the order they initialise
    // The four tool rows; the drill rows stay hidden until the swap.
    BuyableItemScript* m_shovelRadius = nullptr;
    BuyableItemScript* m_drillRadius = nullptr;
    BuyableItemScript* m_shovelSpeed = nullptr;
    BuyableItemScript* m_drillSpeed = nullptr;
    BuyableItemScript* m_energyFill = nullptr;    // the battery refill row
    ButtonEffectLogic* m_batteryButton = nullptr; // a click makes the battery row requote

    void Show() override;
    void Hide() override;
    void OnChangeLanguage() override;
    // Hides the shovel radius and speed rows, shows the drill ones and fills them.
    void SwitchToDrill();

    [[nodiscard]] bool rowsInitialised() const { return _rowsInitialised; }

protected:
    void Start() override;

private:
    bool _rowsInitialised = false;
};

} // namespace game
