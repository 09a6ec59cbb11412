#pragma once
// A rewarded video as every offer of the game asks for one: the reward when it was watched
// to the end, and the start-up object's failure notice when it could not be shown (no
// network facade counts as a failure).
#include "game/monetisation/AdsAdapter.h"

namespace game {

void ShowRewardedVideo(AdsAdapter::where placement, AdsAdapter::Callback onReward);

} // namespace game
