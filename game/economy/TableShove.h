#pragma once
// The tool shop table: opens the tool shop popup.
#include "game/economy/ShopTable.h"

namespace game {

class TableShove : public ShopTable {
protected:
    [[nodiscard]] BasePopup* ManagerPopup() const override;
};

} // namespace game
