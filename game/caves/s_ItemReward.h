#pragma once
// One line of a chest's rewards: what and how many.
#include "game/caves/TypeReward.h"

namespace game {

struct s_ItemReward {
    TypeReward typeReward = TypeReward::None;
    int amount = 0; // money, lamps or sticks; 0 or less shows and gives nothing
};

} // namespace game
