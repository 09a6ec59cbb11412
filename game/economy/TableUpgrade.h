#pragma once
// The upgrade table: opens the upgrade popup.
#include "game/economy/ShopTable.h"

namespace game {

class TableUpgrade : public ShopTable {
protected:
    [[nodiscard]] BasePopup* ManagerPopup() const override;
};

} // namespace game
