#pragma once
// The selling table: opens the selling popup.
#include "game/economy/ShopTable.h"

namespace game {

class TableSell : public ShopTable {
protected:
    [[nodiscard]] BasePopup* ManagerPopup() const override;
};

} // namespace game
