#pragma once
// Base of the two consumable actions on the player's view (the dynamite throw and the lamp
// placement): a saved count, its label, and the action the HUD's item button runs.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/ui/IItemAction.h"

namespace engine::ui {
class Text;
}

namespace game {

class ActionableItem : public engine::Behaviour, public IItemAction {
public:
    engine::ui::Text* m_amountUI = nullptr; // optional count label
    int m_amount = 0;                       // the count read on the first frame

    // Prices live on the shop rows; both kinds return 0.
    [[nodiscard]] virtual int GetPrice() = 0;
    // The saved count.
    [[nodiscard]] virtual int GetStock() = 0;
    // Uses one item along `dir` from `pos` (world space); the base does nothing.
    virtual void Action(const engine::Vec3& dir, const engine::Vec3& pos);
    // Action along this component's forward direction from its position.
    void Action() override;
    // Changes the count by `amount` through the HUD.
    virtual void UpdateAmount(int amount) = 0;
    // One more item (a shop purchase).
    virtual void BuyItem() { UpdateAmount(1); }

protected:
    ActionableItem() = default;
    // m_amount := GetStock(), shown in m_amountUI.
    void Start() override;
};

} // namespace game
