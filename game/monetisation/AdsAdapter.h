#pragma once
// The one facade through which the game asks for advertisements. Game features never talk to
// an ad network: they call the facade with a placement and, for a rewarded video, the grant
// and the failure operations.
//
// The facade has no network adapter and nothing is ever loaded, so
//  - a rewarded request (past the one-second double-tap guard) logs its request events and
//    runs its failure callback before ShowRewardedVideo returns (the callers show
//    "noti_rw_ads_fail");
//  - an interstitial request is refused silently and runs neither callback;
//  - banner, MRec and app-open requests have nothing to show and are dropped.
// It waits for no consent, reads no switches or capping times from the store, runs no ad
// break or resume advertisement and subscribes no EventAds handlers.
//
// One facade for the whole run: it lives on a start-up scene object that survives scene
// loads. The first one made registers in Instance; a later one destroys its own object.
// Main thread only.
#include "engine/core/Behaviour.h"
#include "game/monetisation/AdsStatus.h"

#include <functional>
#include <string_view>

namespace game {

class AdsAdapter : public engine::Behaviour {
public:
    // A parameterless operation; empty means none.
    using Callback = std::function<void()>;

    // Where an advertisement is asked for. The names travel as analytics event names and
    // parameter values, so they are spelled as the dashboards expect (lower case).
    enum class where : int {
        inter_rate = 0,        // interstitial: the rating popup finished hiding
        inter_ads_break = 1,   // interstitial: the periodic ad break
        inter_off_sell = 2,    // interstitial: the selling popup closed
        inter_off_upgrade = 3, // interstitial: the upgrade popup closed
        inter_off_setting = 4, // interstitial: the settings popup closed
        rw_double_rewards = 5, // rewarded: double a chest's rewards
        rw_keep_ores = 6,      // rewarded: keep the ores at death
        rw_power_up = 7,       // rewarded: take a power-up
        rw_get_money = 8,      // rewarded: the money offer
        rw_popup_recharge = 9, // rewarded: refill the battery
    };
    [[nodiscard]] static std::string_view WhereName(where placement);

    // A rewarded request this soon (game seconds) after the previous one does nothing.
    static constexpr float REWARDED_REPEAT_GUARD_SECONDS = 1.0f;

    static inline AdsAdapter* Instance = nullptr;
    // One status per format, shared with the network adapter and the app-open manager.
    static inline ads_status aoa_status = ads_status::loading;
    static inline ads_status banner_status = ads_status::loading;
    static inline ads_status mrec_status = ads_status::loading;
    static inline ads_status inter_status = ads_status::loading;
    static inline ads_status reward_status = ads_status::loading;

    // Asks for a rewarded video. onRwComplete runs once when the reward is earned; onRwFail
    // runs once when nothing can be shown (at once) or the showing fails (later). Neither runs
    // for a request within REWARDED_REPEAT_GUARD_SECONDS of the previous one, nor when the
    // viewer closes the video early. Callers keep their offer open and do not wait.
    void ShowRewardedVideo(int level, Callback onRwComplete, Callback onRwFail, where placement);
    // Asks for an interstitial; needAdsBreak routes the showing through the ad-break screen.
    // onInterComplete runs when it is displayed, onInterFail when the network had none ready
    // or the display failed. A refused request (switch off, rating popup open, capping, not
    // loaded) runs neither. Every caller of the game passes none.
    void ShowInterstitial(int level, where placement, bool needAdsBreak, Callback onInterComplete,
                          Callback onInterFail);
    void ShowBanner();
    void HideBanner();
    // The medium rectangle; hiding it brings the banner back.
    void ShowMrec();
    void HideMrec();
    // The app-open advertisement, if its switch and capping time allow.
    void ShowAoa();
    void ShowAdsResume() { ShowAoa(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Game-clock seconds; -100 lets the first request of the run through.
    float _lastTimeShowInter = -100.0f; // last interstitial shown or rewarded video requested
    float _lastTimeShowRw = -100.0f;    // last rewarded video requested
};

} // namespace game
