/*
 * Fills or hides one popup row; text and icon are each skipped when null.
 */
#include "game/caves/ItemReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace game {

engine::Color ItemReward::IconColor(TypeReward type) {
    switch (type) {
    case TypeReward::Money:
        return {0.98f, 0.78f, 0.22f, 1.0f}; // gold coin
    case TypeReward::Lamp:
        return {1.0f, 0.94f, 0.70f, 1.0f}; // warm bulb
    case TypeReward::Dynamite:
        return {0.80f, 0.16f, 0.12f, 1.0f}; // red stick
    case TypeReward::None:
        break;
    }
    // Grey covers None and also a number outside the enum, which the switch lets through.
    return {0.5f, 0.5f, 0.5f, 1.0f};
}

void ItemReward::Set(TypeReward type, int amount) {
    if (amount <= 0) {
        Hide();
        return;
    }
    // The row may still be off from an earlier Hide, so it is switched on again.
    gameObject().SetActive(true);
    if (txtAmount != nullptr) {
        txtAmount->text = fmt::format("x{0}", amount);
    }
    if (icon != nullptr) {
        icon->color = IconColor(type);
    }
}

void ItemReward::Hide() {
    gameObject().SetActive(false);
}

} // namespace game
