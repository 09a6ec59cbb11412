/*
 * Stands between the game's requests for ads and the two ad backends, and decides whether a
 * request may go through. Start waits for consent and the host, then Initialize reads the
 * switches, builds the AdmobManager and the mediation adapter and subscribes to EventAds. Requests
 * pass switches, cappings and statuses on their way out; results come back as EventAds events,
 * whose handlers run the callers' callbacks and send the tracking events. Until initialisation
 * adapter is null, and the public show and hide calls check for that. Update drives the timed ad
 * break and the app-open ad after a resume.
 */
#include "game/monetisation/AdsAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/monetisation/AdStats.h"
#include "game/monetisation/AdmobManager.h"
#include "game/monetisation/EventAds.h" // the network's reports to the facade
#include "game/monetisation/QorMediation_MAX_Adapter.h"
#include "game/monetisation/TrackingEvent.h"

#include <spdlog/spdlog.h>
#include <string>

namespace game {

// These texts go out as the placement value, and a rewarded one also as an event name, so changing
// one changes what the reports are keyed on. There is no default case; a value outside the enum
// falls out of the switch to "unknown".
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

std::string_view AdsAdapter::AdsWhereName(ads_where event) {
    switch (event) {
    case ads_where::ads_inter_load_fail:
        return "ads_inter_load_fail";
    case ads_where::ads_inter_load_success:
        return "ads_inter_load_success";
    case ads_where::ads_inter_show_success:
        return "ads_inter_show_success";
    case ads_where::ads_inter_click:
        return "ads_inter_click";
    case ads_where::ads_reward_load_fail:
        return "ads_reward_load_fail";
    case ads_where::ads_reward_load_success:
        return "ads_reward_load_success";
    case ads_where::ads_reward_show_fail:
        return "ads_reward_show_fail";
    case ads_where::ads_reward_show_success:
        return "ads_reward_show_success";
    case ads_where::ads_reward_click:
        return "ads_reward_click";
    case ads_where::ads_reward_completed:
        return "ads_reward_completed";
    }
    return "unknown";
}

void AdsAdapter::ResetStatuses() {
    aoa_status = ads_status::loading;
    banner_status = ads_status::loading;
    mrec_status = ads_status::loading;
    inter_status = ads_status::loading;
    reward_status = ads_status::loading;
}

// The first instance wins. A second one destroys its own game object and leaves Instance alone.
void AdsAdapter::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
#if defined(OREVEIN_STORE_BUILD)
    // A store build says nothing on the device's log.
    spdlog::set_level(spdlog::level::off);
#endif
}

// The Instance test keeps a duplicate from initialising if Start still reaches it after Awake;
// without a host the routine is not started.
void AdsAdapter::Start() {
    if (Instance == this && m_host != nullptr) {
        StartRoutine(InitRoutine());
    }
}

// The handlers capture this, so each must be unsubscribed before the object goes. Instance is
// cleared only by its holder, so a dying duplicate does not disturb the real one.
void AdsAdapter::OnDestroy() {
    for (const auto& unsubscribe : _unsubscribe) {
        unsubscribe();
    }
    _unsubscribe.clear();
    if (Instance == this) {
        Instance = nullptr;
    }
}

engine::Routine AdsAdapter::InitRoutine() {
    IAdsHost* host = m_host;
    // The order matters: InitAds is not called until consent has been initialised, and from then
    // on it is asked again at each check until it returns true.
    co_await engine::Wait::Until([host] { return host->ConsentInitialized() && host->InitAds(); });
    Initialize();
}

void AdsAdapter::Initialize() {
    // The only read of the switches: values fetched later apply at the next launch.
    const AdsSwitches switches = m_host->ReadSwitches();
    aoa_on_off = switches.aoa_on_off;
    aoa_capping_time = switches.aoa_capping_time;
    banner_on_off = switches.banner_on_off;
    mrec_banner_on_off = switches.mrec_banner_on_off;
    inter_on_off = switches.inter_on_off;
    inter_capping_time = switches.inter_capping_time;
    inter_break_time = switches.inter_break_time;

    if (admob_manager == nullptr) {
        engine::GameObject& holder =
            gameObject().scene().CreateObject("admob", &gameObject().transform());
        admob_manager = &holder.AddComponent<AdmobManager>();
    }
    // Both fields must be set before Init, which copies the ad unit id and calls the SDK through
    // m_mobileAds.
    admob_manager->m_mobileAds = m_mobileAds;
    admob_manager->m_openAdId = switches.open_ad_id;
    admob_manager->Init();

    engine::GameObject& child =
        gameObject().scene().CreateObject("adapter", &gameObject().transform());
    auto& max = child.AddComponent<QorMediation_MAX_Adapter>();
    max.m_network = m_network;
    max.m_bannerOnOff = switches.banner_on_off;
    adapter = &max;
    adapter->Setup(true);
    Subscribe();
}

void AdsAdapter::Subscribe() {
    // The application-state notifier is the engine's pause call (OnApplicationPause).
    auto add = [this](auto& event, auto handler) {
        // The undo step keeps the token by value and the event by reference, so OnDestroy can take
        // back each subscription without knowing its type. The events must outlive this object.
        const engine::EventToken token = event.Subscribe(std::move(handler));
        _unsubscribe.push_back([&event, token] { event.Unsubscribe(token); });
    };
    add(EventAds::OnShowSuccessAppopen, [] {});
    add(EventAds::OnShowSuccessMrec, [] {});
    add(EventAds::OnLoadFailInter, [this](const AdErrorInfo& e) { OnLoadFailInter(e); });
    add(EventAds::OnLoadSuccessInter, [this](const AdInfo& a) { OnLoadSuccessInter(a); });
    add(EventAds::OnShowFailInter,
        [this](where w, const Callback& onFail) { OnShowFailInter(w, onFail); });
    add(EventAds::OnShowSuccessInter,
        [this](where w, const Callback& onShow) { OnShowSuccessInter(w, onShow); });
    add(EventAds::OnHideInter,
        [this](where w, const Callback& onComplete) { OnHideInter(w, onComplete); });
    add(EventAds::OnClickInter, [this](const AdInfo& a) { OnClickInter(a); });
    add(EventAds::OnLoadFailReward, [this](const AdErrorInfo& e) { OnLoadFailReward(e); });
    add(EventAds::OnLoadSuccessReward, [this](const AdInfo& a) { OnLoadSuccessReward(a); });
    add(EventAds::OnShowFailReward, [this](where w, const Callback& onFail, const AdErrorInfo* e,
                                           const AdInfo* a) { OnShowFailReward(w, onFail, e, a); });
    add(EventAds::OnShowSuccessReward,
        [this](where w, const AdInfo& a) { OnShowSuccessReward(w, a); });
    add(EventAds::OnClickReward, [this](const AdInfo& a) { OnClickReward(a); });
    add(EventAds::OnCompleteReward, [this](where w, const Callback& onComplete, const AdInfo& a) {
        OnCompleteReward(w, onComplete, a);
    });
}

void AdsAdapter::Update() {
    if (!initialized()) {
        return;
    }
    if (m_host->TutorialDone()) {
        _timeAdbreak += engine::Time::deltaTime();
        // With a break time of 60, the timer reaches 60, drops to 58 and the request goes out; a
        // refusal leaves it at 58 and a served one sets it to 0.
        const auto breakTime = static_cast<float>(inter_break_time);
        if (_timeAdbreak >= breakTime) {
            // A served interstitial sets the timer to 0; one that is refused comes back here
            // two seconds later.
            _timeAdbreak = breakTime - AD_BREAK_RETRY_SECONDS;
            // Must come after the timer is set back, or that assignment would overwrite the 0 of a
            // served request and the next break would be due two seconds later.
            ShowInterstitial(1, where::inter_ads_break, true, nullptr, nullptr);
        }
    }
    if (_resumeApp) {
        // The flag is cleared before LoadComplete is asked, so a resume during loading is spent
        // and not shown later.
        _resumeApp = false;
        if (m_host->LoadComplete()) {
            ShowAoa();
        }
    }
}

void AdsAdapter::OnApplicationPause(bool paused) {
    OnAppStateChanged(!paused);
}

void AdsAdapter::OnAppStateChanged(bool foreground) {
    if (!foreground || !initialized()) {
        return;
    }
    if (inter_status == ads_status::showing || reward_status == ads_status::showing ||
        aoa_status == ads_status::showing) {
        return;
    }
    if (m_host->ConsentInitialized()) {
        // Only a flag is set here; a later Update shows the ad, outside the pause call.
        _resumeApp = true;
    }
}

void AdsAdapter::ShowRewardedVideo(int level, Callback onRwComplete, Callback onRwFail,
                                   where placement) {
    const float now = engine::Time::time();
    // Measured from the last accepted request, as a refused tap does not move _lastTimeShowRw.
    // Repeated taps therefore cannot stretch the guard beyond its length.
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
    // Both times are set before the adapter is asked, so a request that ends in failure still
    // starts the guard and the capping.
    _lastTimeShowRw = now;

    if (adapter == nullptr) {
        // Nothing is loaded before initialisation (or ever, with ads off): the answer is the
        // failure, given before this call returns.
        if (onRwFail) {
            ++AdStats::Current().failed;
            onRwFail();
        }
        return;
    }
    // The adapter decides readiness (and may let an interstitial stand in).
    adapter->ShowRewardedAd(placement, std::to_string(level), std::move(onRwComplete),
                            std::move(onRwFail));
}

void AdsAdapter::ShowInterstitial(int level, where placement, bool needAdsBreak,
                                  Callback onInterComplete, Callback onInterFail) {
    // Refused silently before initialisation: no switch has been read yet, and a refusal runs
    // neither callback.
    if (adapter == nullptr) {
        return;
    }
    // The gates run from the switch and rating popup through capping to the loaded status, and the
    // tracking events between them show how far a direct request came.
    if (!inter_on_off || m_host->RatingPopupShowing()) {
        return;
    }
    const std::string_view placementName = WhereName(placement);
    // A timed break stays quiet until it has passed every gate, since Update repeats its request
    // every couple of seconds while it is refused; its events follow further down.
    if (!needAdsBreak) {
        TrackingEvent::LogAppFlyer("af_inters_call_show",
                                   {{"level", "1"}, {"placement", placementName}});
    }
    const float now = engine::Time::time();
    // The limit itself is still refused: with a capping time of 30 and the last request at 100,
    // 130 is turned down and 130.1 passes. A rewarded request moves the same start time.
    if (now - _lastTimeShowInter <= static_cast<float>(inter_capping_time)) {
        return;
    }
    if (!needAdsBreak) {
        TrackingEvent::LogAppFlyer("af_inters_passed_capping_time", {{"level", "1"}});
    }
    // Returning here leaves both timers alone, so a request without a loaded ad costs no capping
    // time.
    if (inter_status != ads_status::loaded) {
        return;
    }
    TrackingEvent::LogAppFlyer("af_inters_available", {{"level", "1"}});
    _lastTimeShowInter = now;
    _timeAdbreak = 0.0f;
    if (!needAdsBreak) {
        ShowInterstitialNow(placement, level, std::move(onInterComplete), std::move(onInterFail));
        return;
    }
    // The two events held back for a timed break go out here, after af_inters_available, so their
    // order differs from that of a direct request.
    TrackingEvent::LogAppFlyer("af_inters_call_show",
                               {{"level", "1"}, {"placement", placementName}});
    TrackingEvent::LogAppFlyer("af_inters_passed_capping_time", {{"level", "1"}});
    // The callback may run after this adapter has been destroyed, so the lambda holds a Ref and
    // does nothing when it comes back null.
    const engine::Ref<AdsAdapter> self(this);
    m_host->ShowAdBreak([self, placement, level, onInterComplete = std::move(onInterComplete),
                         onInterFail = std::move(onInterFail)] {
        if (AdsAdapter* ads = self.Get()) {
            ads->ShowInterstitialNow(placement, level, onInterComplete, onInterFail);
        }
    });
}

// Repeats none of the gates and uses adapter unchecked, so it must be reached only through
// ShowInterstitial.
void AdsAdapter::ShowInterstitialNow(where placement, int level, Callback onInterComplete,
                                     Callback onInterFail) {
    // The caller's completion is the adapter's show callback: it runs on display.
    adapter->ShowInterstitial(placement, std::to_string(level), std::move(onInterComplete), nullptr,
                              std::move(onInterFail));
}

// The banner is withheld while the MRec has the showing status, so this call does not put the two
// up together.
void AdsAdapter::ShowBanner() {
    if (adapter != nullptr && banner_on_off && mrec_status != ads_status::showing) {
        adapter->ShowBanner();
    }
}

void AdsAdapter::HideBanner() {
    if (adapter != nullptr) {
        adapter->HideBanner();
    }
}

void AdsAdapter::ShowMrec() {
    if (adapter == nullptr || !m_host->TutorialDone() || !mrec_banner_on_off ||
        m_host->RatingPopupShowing()) {
        return;
    }
    // The banner goes down before the MRec comes up; HideMrec does the reverse.
    adapter->HideBanner();
    adapter->ShowMRect();
}

void AdsAdapter::HideMrec() {
    // Hiding comes first because ShowBanner refuses while mrec_status is showing. With
    // banner_on_off false the banner stays away.
    if (adapter != nullptr) {
        adapter->HideMRect();
    }
    // The banner comes back in the MRec's place.
    ShowBanner();
}

void AdsAdapter::ShowAoa() {
    if (adapter == nullptr || !aoa_on_off) {
        return;
    }
    // Checked again although OnAppStateChanged did so, because an ad may have started between the
    // resume and this Update.
    if (inter_status == ads_status::showing || reward_status == ads_status::showing) {
        return;
    }
    if (admob_manager == nullptr || !admob_manager->IsAdsOpenAvailable()) {
        return;
    }
    const float now = engine::Time::time();
    // Strictly more than the capping time must have passed: with 20 and a last show at 50, 70 is
    // refused.
    if (now - _lastTimeShowAoa > static_cast<float>(aoa_capping_time)) {
        admob_manager->ShowAppOpenAd();
        _lastTimeShowAoa = now; // also when the manager declines
    }
}

// EventAds handlers.

void AdsAdapter::OnLoadFailInter(const AdErrorInfo& errorInfo) {
    // ShowInterstitial passes only on loaded, so this status shuts it until a later load succeeds.
    inter_status = ads_status::load_failed;
    const std::string text = errorInfo.ToString();
    TrackingEvent::LogFirebase(AdsWhereName(ads_where::ads_inter_load_fail),
                               {{"errorInfo:", text}, {"level", 1}});
    TrackingEvent::LogAppFlyer("af_inters_load_fail", {{"level", "1"}});
}

void AdsAdapter::OnLoadSuccessInter(const AdInfo& adInfo) {
    inter_status = ads_status::loaded;
    const std::string text = adInfo.ToString();
    TrackingEvent::LogFirebase(AdsWhereName(ads_where::ads_inter_load_success),
                               {{"adInfo", text}, {"level", 1}});
}

void AdsAdapter::OnShowSuccessInter(where placement, const Callback& onShow) {
    if (onShow) {
        onShow();
    }
    TrackingEvent::LogFirebase(AdsWhereName(ads_where::ads_inter_show_success),
                               {{"placement", WhereName(placement)}, {"level", 1}});
    TrackingEvent::LogAppFlyer("af_inters_displayed", {{"level", "1"}});
}

void AdsAdapter::OnClickInter(const AdInfo& adInfo) {
    const std::string text = adInfo.ToString();
    TrackingEvent::LogFirebase(AdsWhereName(ads_where::ads_inter_click),
                               {{"adInfo", text}, {"level", 1}});
}

// Passes the failure on and nothing else: no event is sent and inter_status is left as it is.
void AdsAdapter::OnShowFailInter(where /*placement*/, const Callback& onFail) {
    if (onFail) {
        onFail();
    }
}

void AdsAdapter::OnHideInter(where /*placement*/, const Callback& onComplete) {
    if (onComplete) {
        // A backup interstitial carries a rewarded grant here.
        ++AdStats::Current().rewardsGranted;
        onComplete();
    }
}

void AdsAdapter::OnLoadFailReward(const AdErrorInfo& errorInfo) {
    reward_status = ads_status::load_failed;
    const std::string text = errorInfo.ToString();
    TrackingEvent::LogFirebase(AdsWhereName(ads_where::ads_reward_load_fail),
                               {{"errorInfo", text}, {"level", 1}});
    TrackingEvent::LogAppFlyer("af_rewarded_load_fail", {{"level", "1"}});
}

void AdsAdapter::OnLoadSuccessReward(const AdInfo& adInfo) {
    reward_status = ads_status::loaded;
    const std::string text = adInfo.ToString();
    TrackingEvent::LogFirebase(AdsWhereName(ads_where::ads_reward_load_success),
                               {{"adInfo", text}, {"level", 1}});
    TrackingEvent::LogAppFlyer("af_rewarded_available", {{"level", "1"}});
}

void AdsAdapter::OnShowFailReward(where placement, const Callback& onFail,
                                  const AdErrorInfo* errorInfo, const AdInfo* adInfo) {
    // The callback runs whatever the two pointers hold. Without adInfo no event is sent; without
    // errorInfo the event goes out with empty error texts.
    if (onFail) {
        onFail();
    }
    if (adInfo == nullptr) {
        return;
    }
    const std::string errorText = errorInfo != nullptr ? errorInfo->ToString() : std::string();
    const std::string message = errorInfo != nullptr ? errorInfo->m_message : std::string();
    const std::string adText = adInfo->ToString();
    TrackingEvent::LogFirebase(AdsWhereName(ads_where::ads_reward_show_fail),
                               {{"placement", WhereName(placement)},
                                {"errorMessage", message},
                                {"errorInfo", errorText},
                                {"adInfo", adText},
                                {"level", 1}});
}

void AdsAdapter::OnShowSuccessReward(where placement, const AdInfo& /*adInfo*/) {
    const std::string_view placementName = WhereName(placement);
    TrackingEvent::LogFirebase(AdsWhereName(ads_where::ads_reward_show_success),
                               {{"placement", placementName}, {"level", 1}});
    TrackingEvent::LogAppFlyer("af_rewarded_ad_displayed",
                               {{"level", "1"}, {"placement", placementName}});
}

void AdsAdapter::OnClickReward(const AdInfo& adInfo) {
    const std::string text = adInfo.ToString();
    TrackingEvent::LogFirebase(AdsWhereName(ads_where::ads_reward_click),
                               {{"adInfo", text}, {"level", 1}});
}

void AdsAdapter::OnCompleteReward(where placement, const Callback& onComplete,
                                  const AdInfo& adInfo) {
    // The grant comes first, before any report is built. A completion without a callback is still
    // reported but not counted in rewardsGranted.
    if (onComplete) {
        ++AdStats::Current().rewardsGranted;
        onComplete();
    }
    const std::string_view placementName = WhereName(placement);
    const std::string text = adInfo.ToString();
    TrackingEvent::LogFirebase(AdsWhereName(ads_where::ads_reward_completed),
                               {{"placement", placementName}, {"adInfo", text}, {"level", 1}});
    // The ad's text goes to both services here, where the other handlers give it to LogFirebase at
    // most.
    TrackingEvent::LogAppFlyer("af_rewarded_completed",
                               {{"level", "1"}, {"adInfo", text}, {"placement", placementName}});
}

} // namespace game
