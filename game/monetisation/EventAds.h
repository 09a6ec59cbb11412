#pragma once
// The hub through which the network adapter and the app-open manager report what happens to
// advertisements (loading, display, click, dismissal, reward) to the facade. Each event calls
// its subscribers in subscription order; raising one with no subscriber does nothing.
//
// Callbacks ride along with the show events so the facade's handlers can run the caller's
// operation: an empty callback means none. "Or none" payloads are null pointers.
#include "engine/core/Event.h"
#include "game/monetisation/AdErrorInfo.h"
#include "game/monetisation/AdInfo.h"
#include "game/monetisation/AdsAdapter.h"

namespace game {

class EventAds {
public:
    using Callback = AdsAdapter::Callback;
    using where = AdsAdapter::where;

    EventAds() = delete;

    static inline engine::Event<void()> OnShowSuccessAppopen;
    static inline engine::Event<void()> OnShowSuccessMrec;

    static inline engine::Event<void(const AdErrorInfo&)> OnLoadFailInter;
    static inline engine::Event<void(const AdInfo&)> OnLoadSuccessInter;
    // Not ready at show time, or the display failed; the callback is the caller's failure.
    static inline engine::Event<void(where, const Callback&)> OnShowFailInter;
    // Displayed; the callback is the caller's show operation.
    static inline engine::Event<void(where, const Callback&)> OnShowSuccessInter;
    static inline engine::Event<void(const AdInfo&)> OnClickInter;
    // Dismissed; the callback is the completion (the reward, for a backup interstitial).
    static inline engine::Event<void(where, const Callback&)> OnHideInter;

    static inline engine::Event<void(const AdErrorInfo&)> OnLoadFailReward;
    static inline engine::Event<void(const AdInfo&)> OnLoadSuccessReward;
    // Cannot be shown: the caller's failure, with the error and the ad when the network gave them.
    static inline engine::Event<void(where, const Callback&, const AdErrorInfo*, const AdInfo*)>
        OnShowFailReward;
    static inline engine::Event<void(where, const AdInfo&)> OnShowSuccessReward;
    static inline engine::Event<void(const AdInfo&)> OnClickReward;
    // The reward was earned; the callback is the caller's grant.
    static inline engine::Event<void(where, const Callback&, const AdInfo&)> OnCompleteReward;
};

} // namespace game
