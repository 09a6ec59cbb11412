/*
 * Hands a rewarded-video request to the ads adapter, and answers both a missing adapter and a
 * failed show with the same start-up notice.
 */
#include "game/model/RewardedVideo.h"

#include "game/model/IStartupNotice.h"

#include <utility>

namespace game {

void ShowRewardedVideo(AdsAdapter::where placement, AdsAdapter::Callback onReward) {
    // Captures nothing and looks up the notice when it runs, so it can be called after this
    // function has returned.
    const auto fail = [] {
        if (IStartupNotice::Instance != nullptr) {
            IStartupNotice::Instance->Notify("noti_rw_ads_fail");
        }
    };
    if (AdsAdapter::Instance == nullptr) {
        fail();
        return;
    }
    AdsAdapter::Instance->ShowRewardedVideo(1, std::move(onReward), fail, placement);
}

} // namespace game
