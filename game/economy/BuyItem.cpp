/*
 * Maps shop items to fixed lower-case names and builds their analytics event names, so battery
 * gives "player_buy_item_battery".
 */
#include "game/economy/BuyItem.h"

namespace game {

std::string_view BuyItemName(BuyItem item) {
    switch (item) {
    case BuyItem::health:
        return "health";
    case BuyItem::battery:
        return "battery";
    case BuyItem::lamp:
        return "lamp";
    case BuyItem::dynamite:
        return "dynamite";
    }
    // Reached only by a number cast to BuyItem that matches no enumerator.
    return "unknown";
}

std::string BuyItemEventName(BuyItem item) {
    return "player_buy_item_" + std::string(BuyItemName(item));
}

} // namespace game
