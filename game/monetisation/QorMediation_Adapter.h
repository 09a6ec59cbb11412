#pragma once
// The network adapter as the advertising facade holds it: loads and shows interstitials,
// rewarded videos, the banner and the MRec, and reports what happens through EventAds.
#include "engine/core/Behaviour.h"
#include "game/monetisation/AdsAdapter.h"

#include <string_view>

namespace game {

class QorMediation_Adapter : public engine::Behaviour {
public:
    using Callback = AdsAdapter::Callback;
    using where = AdsAdapter::where;

    Callback onVideoComplete;            // the grant of the rewarded video being shown
    Callback onVideoFail;                // its failure
    Callback onInterShow;                // run when the current interstitial is displayed
    Callback onInterComplete;            // run when it is dismissed
    Callback onInterFail;                // run when it cannot be shown
    bool isInterBackupForReward = false; // an interstitial stands in for a missing video

    virtual void Setup(bool interBackupForReward) = 0;
    virtual void ShowInterstitial(where placement, std::string_view level, Callback onShow,
                                  Callback onComplete, Callback onFail) = 0;
    virtual void ShowRewardedAd(where placement, std::string_view level, Callback onComplete,
                                Callback onFail) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowMRect() = 0;
    virtual void HideMRect() = 0;
};

} // namespace game
