#pragma once
// One row of the selling popup: an ore kind's name, count, unit price and total.
#include "engine/core/Behaviour.h"
#include "game/ores/OreType.h"

namespace engine::ui {
class Text;
}

namespace game {

struct ItemDataSO;

class ItemSell : public engine::Behaviour {
public:
    engine::ui::Text* txtName = nullptr;
    engine::ui::Text* txtAmount = nullptr;
    engine::ui::Text* txtPrice = nullptr;
    engine::ui::Text* txtTotal = nullptr;

    // Name (translated), count, unit price "10$" and total "30$".
    void SetItemInfo(const ItemDataSO& itemData, int amount);
    void Show();
    // Deactivates the row if it is active.
    void Hide();
    [[nodiscard]] bool CheckType(OreType oreType) const { return _curType == oreType; }

private:
    OreType _curType = OreType::STONE;
};

} // namespace game
