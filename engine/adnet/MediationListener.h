#pragma once
// The events of one ad format, as a mediation SDK raises them. Each may be empty. They run on
// the main thread, never inside the request that caused them.
#include "engine/adnet/MediationInfo.h"

#include <functional>
#include <string>

namespace engine::adnet {

struct MediationListener {
    std::function<void(const MediationAdInfo&)> onLoaded;
    std::function<void(const std::string& adUnitId, const MediationErrorInfo&)> onLoadFailed;
    std::function<void(const MediationAdInfo&)> onDisplayed;
    std::function<void(const MediationErrorInfo&, const MediationAdInfo&)> onDisplayFailed;
    std::function<void(const MediationAdInfo&)> onClicked;
    std::function<void(const MediationAdInfo&)> onHidden;
    std::function<void(const MediationAdInfo&)> onRevenuePaid;
    // Rewarded videos only: watched far enough to earn the reward.
    std::function<void(const MediationAdInfo&)> onRewardReceived;
};

} // namespace engine::adnet
