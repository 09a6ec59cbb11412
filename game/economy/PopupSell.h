#pragma once
// The selling table's popup: the bag by ore kind, the rows revealed one by one in ore-type
// order, the total, and the sell button that turns the bag into money at count x unit value.
// After a sale it shows its empty state and stays open.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/ores/ItemDataSO.h"
#include "game/ui/BasePopup.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace game {

class ItemSell;

class PopupSell : public BasePopup {
public:
    static constexpr int TUTOR_STEP_OPENED = 8;
    static constexpr int TUTOR_STEP_SOLD = 9;
    static constexpr int TUTOR_STEP_CLOSED = 10;

    using SellDict = std::map<const ItemDataSO*, int, ItemTypeOrder>;

    explicit PopupSell(const PopupParts& parts = {});

    std::vector<ItemSell*> itemSells;    // row i shows ore type i
    engine::GameObject* line = nullptr;  // separator above the total
    engine::GameObject* empty = nullptr; // "the bag is empty"
    engine::GameObject* sum = nullptr;   // the total block
    engine::ui::Button* btnSell = nullptr;
    engine::ui::Text* sumTxt = nullptr;
    float m_displayInterval = 0.15f; // game seconds between two rows appearing
    // Optional: the places (anchored positions) of the first, second, ... listed row. When
    // set, the listed rows take them in ore-type order, so the list has no gaps.
    std::vector<engine::Vec2> m_rowSlots;

    void Show() override;
    void Hide() override;
    // Fills the popup from `sellDict` (ore kind -> count); `onSell` runs on a sale.
    void ShowInfo(const SellDict& sellDict, std::function<void()> onSell);
    // The sell button.
    void Sell();

    [[nodiscard]] int sumValue() const { return m_sum; }
    [[nodiscard]] bool isRevealing() const { return _revealing; }

protected:
    void Awake() override;

private:
    engine::Routine DisplayRows();
    void HideRows();
    void StackRows();

    engine::RoutineHandle _display{};
    bool _revealing = false;
    std::vector<int> _itemSells; // ore types waiting to be revealed
    int m_sum = 0;
    int m_count = 0; // ores listed
    std::function<void()> m_onSell;
};

} // namespace game
