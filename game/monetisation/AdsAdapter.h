#pragma once
// The one facade through which the game asks for advertisements. Game features never talk to
// an ad network: they call the facade with a placement and, for a rewarded video, the grant
// and the failure operations.
//
// With a host (IAdsHost) the facade waits until consent is settled and the start-up allows
// advertising, reads the switches and capping times once, starts the app-open manager and the
// network adapter on its "adapter" child and subscribes its EventAds handlers; from then on it
// runs the ad break (after the tutorial, every inter_break_time seconds of play, retried every
// 2 s while it cannot be served) and the app-open ad on a return to the game.
//
// Until then, and for ever without a host (ads off), nothing is loaded: a rewarded request
// (past the one-second double-tap guard) logs its request events and runs its failure
// callback before ShowRewardedVideo returns; an interstitial request is refused silently;
// banner, MRec and app-open requests are dropped.
//
// One facade for the whole run: it lives on a start-up scene object that survives scene
// loads. The first one made registers in Instance; a later one destroys its own object. In a
// store build (-DOREVEIN_STORE_BUILD=ON) it switches the engine's log off when created.
// Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/monetisation/AdsStatus.h"
#include "game/monetisation/IAdsHost.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine::adnet {
class IMediationNetwork;
class IMobileAds;
} // namespace engine::adnet

namespace game {

class AdmobManager;
class QorMediation_Adapter;
struct AdErrorInfo;
struct AdInfo;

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

    // The analytics names of the advertisement life cycle.
    enum class ads_where : int {
        ads_inter_load_fail = 0,
        ads_inter_load_success = 1,
        ads_inter_show_success = 2,
        ads_inter_click = 3,
        ads_reward_load_fail = 4,
        ads_reward_load_success = 5,
        ads_reward_show_fail = 6,
        ads_reward_show_success = 7,
        ads_reward_click = 8,
        ads_reward_completed = 9,
    };
    [[nodiscard]] static std::string_view AdsWhereName(ads_where event);

    // A rewarded request this soon (game seconds) after the previous one does nothing.
    static constexpr float REWARDED_REPEAT_GUARD_SECONDS = 1.0f;
    // An ad break that could not be served is tried again this many seconds later.
    static constexpr float AD_BREAK_RETRY_SECONDS = 2.0f;

    // Collaborators, set by the start-up scene before the first frame (not owned).
    IAdsHost* m_host = nullptr;                            // none: ads stay off
    engine::adnet::IMediationNetwork* m_network = nullptr; // for the adapter
    engine::adnet::IMobileAds* m_mobileAds = nullptr;      // for the app-open manager
    AdmobManager* admob_manager = nullptr;                 // made at initialisation if none
    QorMediation_Adapter* adapter = nullptr;               // made at initialisation

    // The switches and capping times, read once at initialisation.
    bool aoa_on_off = true;
    int aoa_capping_time = 10; // seconds
    bool banner_on_off = true;
    bool mrec_banner_on_off = true;
    bool inter_on_off = true;
    int inter_capping_time = 50; // seconds
    int inter_break_time = 60;   // seconds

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
    // The application came to the foreground (true) or went to the background.
    void OnAppStateChanged(bool foreground);

    [[nodiscard]] bool initialized() const { return adapter != nullptr; }
    [[nodiscard]] float adBreakTimer() const { return _timeAdbreak; }
    [[nodiscard]] bool resumeRequested() const { return _resumeApp; }
    // Statuses back to loading, for a new run.
    static void ResetStatuses();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine InitRoutine();
    void Initialize();
    void Subscribe();
    void ShowInterstitialNow(where placement, int level, Callback onInterComplete,
                             Callback onInterFail);

    void OnLoadFailInter(const AdErrorInfo& errorInfo);
    void OnLoadSuccessInter(const AdInfo& adInfo);
    void OnShowFailInter(where placement, const Callback& onFail);
    void OnShowSuccessInter(where placement, const Callback& onShow);
    void OnClickInter(const AdInfo& adInfo);
    void OnHideInter(where placement, const Callback& onComplete);
    void OnLoadFailReward(const AdErrorInfo& errorInfo);
    void OnLoadSuccessReward(const AdInfo& adInfo);
    void OnShowFailReward(where placement, const Callback& onFail, const AdErrorInfo* errorInfo,
                          const AdInfo* adInfo);
    void OnShowSuccessReward(where placement, const AdInfo& adInfo);
    void OnClickReward(const AdInfo& adInfo);
    void OnCompleteReward(where placement, const Callback& onComplete, const AdInfo& adInfo);

    float _timeAdbreak = 0.0f;        // seconds of play since the last interstitial
    float _lastTimeShowAoa = -100.0f; // game-clock seconds of the last app-open attempt
    bool _resumeApp = false;          // an app-open ad is wanted on the next frame
    std::vector<std::function<void()>> _unsubscribe;
    // Game-clock seconds; -100 lets the first request of the run through.
    float _lastTimeShowInter = -100.0f; // last interstitial shown or rewarded video requested
    float _lastTimeShowRw = -100.0f;    // last rewarded video requested
};

} // namespace game
