/*
 * Fills and toggles one row of the selling popup; labels left null are skipped, so a row may carry
 * only some of them.
 */
#include "game/economy/ItemSell.h"

#include "engine/core/GameObject.h"
#include "engine/locale/Locale.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyText.h"
#include "game/ores/ItemDataSO.h"
#include "game/util/SaturatingMath.h"

#include <string>

namespace game {

void ItemSell::SetItemInfo(const ItemDataSO& itemData, int amount) {
    _curType = itemData.m_type;
    if (txtName != nullptr) {
        txtName->text = engine::Locale::Translate(itemData.m_name);
    }
    if (txtAmount != nullptr) {
        txtAmount->text = std::to_string(amount);
    }
    if (txtPrice != nullptr) {
        txtPrice->text = PriceText(itemData.m_value);
    }
    // Three items worth 150 show "450$". The helper replaces a plain product because int overflow
    // is undefined behaviour.
    if (txtTotal != nullptr) {
        txtTotal->text = PriceText(SaturatingMul(amount, itemData.m_value));
    }
}

void ItemSell::Show() {
    gameObject().SetActive(true);
}

void ItemSell::Hide() {
    // A row already inactive is left alone.
    if (gameObject().activeSelf()) {
        gameObject().SetActive(false);
    }
}

} // namespace game
