#pragma once
// What shows an ad the network has served: a full-screen interstitial or rewarded video
// over the paused game, and the banner and MRec in their slots. The game's UI implements it;
// without a presenter the network plays every ad out by itself, watched to the end.
#include "engine/adnet/MediationInfo.h"

#include <functional>

namespace engine::adnet {

struct AdViewing {
    bool m_watchedToEnd = false; // false: closed before the end
    bool m_clicked = false;      // the player tapped the ad
};

class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;

    // Shows a full-screen ad for `lengthSeconds` of real time, closable after
    // `closableAfterSeconds`; calls `onClosed` once, on the main thread, when it is gone.
    virtual void PresentFullScreen(const MediationAdInfo& ad, float lengthSeconds,
                                   float closableAfterSeconds,
                                   std::function<void(AdViewing)> onClosed) = 0;
    // Shows or hides the banner (or MRec) slot with the given ad.
    virtual void PresentSlot(AdFormat format, const MediationAdInfo& ad, bool shown) = 0;
};

} // namespace engine::adnet
