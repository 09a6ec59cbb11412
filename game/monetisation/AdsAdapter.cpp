#include "game/monetisation/AdsAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/monetisation/EventAds.h" // the network's reports to the facade
#include "game/monetisation/TrackingEvent.h"

namespace game {

std::string_view AdsAdapter::WhereName(where placement) {
    switch (placement) {
    case where::inter_rate:
        return "inter_rate";
    case where::inter_ads_break:
        return "inter_ads_break";
    case where::inter_off_sell:
        return "inter_off_sell";
    case where::inter_off_upgrade:
        return "inter_off_upgrade";
    case where::inter_off_setting:
        return "inter_off_setting";
    case where::rw_double_rewards:
        return "rw_double_rewards";
    case where::rw_keep_ores:
        return "rw_keep_ores";
    case where::rw_power_up:
        return "rw_power_up";
    case where::rw_get_money:
        return "rw_get_money";
    case where::rw_popup_recharge:
        return "rw_popup_recharge";
    }
    return "unknown";
}

void AdsAdapter::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    // Nothing else to set up: with no network adapter there is no consent to wait for, no
    // switch to read and no EventAds handler to subscribe.
}

void AdsAdapter::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void AdsAdapter::ShowRewardedVideo(int level, Callback onRwComplete, Callback onRwFail,
                                   where placement) {
    const float now = engine::Time::time();
    if (now - _lastTimeShowRw < REWARDED_REPEAT_GUARD_SECONDS) {
        return; // a double tap: no events, no callback
    }
    const std::string_view placementName = WhereName(placement);
    // "level" is "1" whatever the caller passes: the campaigns are keyed on it.
    TrackingEvent::LogAppFlyer("af_rewarded_call_show",
                               {{"level", "1"}, {"placement", placementName}});
    TrackingEvent::LogFirebase(placementName);
    // A rewarded request also restarts the interstitial capping.
    _lastTimeShowInter = now;
    _lastTimeShowRw = now;

    // With no network adapter no video is ever loaded, so the answer is the failure, given
    // before this call returns; onRwComplete never runs and `level` goes nowhere.
    static_cast<void>(level);
    static_cast<void>(onRwComplete);
    if (onRwFail) {
        onRwFail();
    }
}

void AdsAdapter::ShowInterstitial(int level, where placement, bool needAdsBreak,
                                  Callback onInterComplete, Callback onInterFail) {
    // Refused silently: with no network adapter nothing is ever loaded, and a refusal runs
    // neither callback. onInterFail is for a showing that was attempted and failed; a caller
    // is never told about a refusal, so no popup waits for an answer. Nothing is logged
    // either: no switch has been read, and the refusal comes ahead of the switch test, where
    // the first event would be.
    static_cast<void>(level);
    static_cast<void>(placement);
    static_cast<void>(needAdsBreak);
    static_cast<void>(onInterComplete);
    static_cast<void>(onInterFail);
}

void AdsAdapter::ShowBanner() {
    // No network adapter: the request has nowhere to go.
}

void AdsAdapter::HideBanner() {
    // No banner is ever shown: nothing to hide.
}

void AdsAdapter::ShowMrec() {
    // No network adapter: there is no MRec to show.
}

void AdsAdapter::HideMrec() {
    // The banner comes back in the MRec's place.
    ShowBanner();
}

void AdsAdapter::ShowAoa() {
    // No app-open advertisement is ever loaded: nothing to show.
}

} // namespace game
