#pragma once
// What a shop row sells, for the analytics event "player_buy_item_<name>".
#include <string>
#include <string_view>

namespace game {

enum class BuyItem : int {
    health = 0,
    battery = 1,
    lamp = 2,
    dynamite = 3,
};

[[nodiscard]] std::string_view BuyItemName(BuyItem item);
// "player_buy_item_dynamite", ...
[[nodiscard]] std::string BuyItemEventName(BuyItem item);

} // namespace game
