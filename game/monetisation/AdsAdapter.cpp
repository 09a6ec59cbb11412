#include "game/monetisation/AdsAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/monetisation/EventAds.h" // the handlers subscribe here (ads issue)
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
    // Ads issue: switch the engine's log output off here in release builds; on the first
    // frame start the routine that waits for consent and InitAds, then reads the switches,
    // initialises the app-open manager, creates the network adapter and subscribes the
    // EventAds handlers.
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

    // Ads issue: hand the request to the network adapter, which decides readiness:
    //   adapter->ShowRewardedAd(placement, std::to_string(level), onRwComplete, onRwFail);
    // It shows a loaded video (onRwComplete runs when the reward is earned), else tries the
    // backup interstitial, else reports the failure through EventAds::OnShowFailReward,
    // whose handler runs onRwFail before this call returns. Until the network exists nothing
    // is ever loaded, so that failure is the answer, given here directly.
    static_cast<void>(level);
    static_cast<void>(onRwComplete);
    if (onRwFail) {
        onRwFail();
    }
}

void AdsAdapter::ShowInterstitial(int level, where placement, bool needAdsBreak,
                                  Callback onInterComplete, Callback onInterFail) {
    // Refused silently: nothing is ever loaded until the network exists, and a refusal runs
    // neither callback. onInterFail is kept for a showing the network attempted and that
    // failed; a caller is never told about a refusal, so no popup waits for an answer.
    // Nothing is logged either: before initialisation the switches have not been read, and
    // the facade refuses ahead of the switch test, where the first event would be.
    //
    // Ads issue, in order: refuse if inter_on_off is off or the rating popup is open;
    // "af_inters_call_show" (placement requests); refuse within inter_capping_time of
    // _lastTimeShowInter; "af_inters_passed_capping_time"; refuse unless inter_status is
    // loaded (where every request stops today); "af_inters_available"; restart the capping
    // clock and the ad-break timer; then the adapter's ShowInterstitial(placement, level text,
    // onInterComplete, none, onInterFail), through InitGame::ShowAdBreak when needAdsBreak.
    static_cast<void>(level);
    static_cast<void>(placement);
    static_cast<void>(needAdsBreak);
    static_cast<void>(onInterComplete);
    static_cast<void>(onInterFail);
}

void AdsAdapter::ShowBanner() {
    // Ads issue: if banner_on_off and mrec_status is not showing, adapter->ShowBanner().
    // No adapter yet: the request has nowhere to go.
}

void AdsAdapter::HideBanner() {
    // Ads issue: adapter->HideBanner(). No banner is ever shown yet.
}

void AdsAdapter::ShowMrec() {
    // Ads issue: if the tutorial is done, mrec_banner_on_off and the rating popup is closed,
    // adapter->HideBanner() then adapter->ShowMRect() (which falls back to ShowBanner()).
}

void AdsAdapter::HideMrec() {
    // Ads issue: adapter->HideMRect() first.
    ShowBanner();
}

void AdsAdapter::ShowAoa() {
    // Ads issue: refuse if aoa_on_off is off, an interstitial or rewarded video is showing, or
    // the app-open manager holds no loaded advertisement; past aoa_capping_time since the last
    // attempt, ask the manager to show it and restart the clock (also when it declines).
}

} // namespace game
