/*
 * Turns the mediation network's events into EventAds events, shared status values and calls to the
 * requester's callbacks. Setup has the network call back once it is initialised, which registers
 * the interstitial, rewarded and banner listeners; SetupMRec does the same for the MRec on a
 * separate call. A show request parks its callbacks and placement in members until an event
 * settles it. Full-screen ads are loaded again after a close or a failed display, and failed loads
 * are retried after a growing delay. AdPause is held from just before a full-screen show until its
 * close, its failure or the adapter's destruction.
 */
#include "game/monetisation/QorMediation_MAX_Adapter.h"

#include "engine/adnet/IMediationNetwork.h"
#include "game/monetisation/AdPause.h"
#include "game/monetisation/AdStats.h"
#include "game/monetisation/EventAds.h"
#include "game/monetisation/TrackingEvent.h"

#include <algorithm>
#include <utility>

// The ad unit ids come from the build (monetisation/CMakeLists.txt).

namespace game {

namespace adnet = engine::adnet;

const std::string QorMediation_MAX_Adapter::BannerAdUnitId = OREVEIN_MAX_BANNER_UNIT;
const std::string QorMediation_MAX_Adapter::InterstitialAdUnitId = OREVEIN_MAX_INTER_UNIT;
const std::string QorMediation_MAX_Adapter::RewardedAdUnitId = OREVEIN_MAX_REWARDED_UNIT;

namespace {

// The attribution SDK's name for the mediation network that served these ads.
constexpr std::string_view MAX_MEDIATION_NETWORK = "applovin_max_sdk";

AdInfo ToAdInfo(const adnet::MediationAdInfo& ad) {
    AdInfo info;
    info.m_adUnitIdentifier = ad.m_adUnitIdentifier;
    info.m_adFormat = std::string(adnet::AdFormatLabel(ad.m_format));
    info.m_networkName = ad.m_networkName;
    info.m_placement = ad.m_placement;
    info.m_revenue = ad.m_revenue;
    return info;
}

AdErrorInfo ToErrorInfo(const adnet::MediationErrorInfo& error) {
    return AdErrorInfo{error.m_code, error.m_message};
}

using Alive = std::weak_ptr<QorMediation_MAX_Adapter*>;

// An empty function stays empty, because a wrapper around it would look callable and then throw
// std::bad_function_call.
template <typename... A>
std::function<void(A...)> WhileAlive(const Alive& alive, std::function<void(A...)> f) {
    if (!f) {
        return {};
    }
    return [alive, f = std::move(f)](A... args) {
        // Two checks: lock() fails once the shared pointer is gone, and the inner pointer is null
        // from OnDestroy on, even while the shared pointer still lives.
        if (const auto self = alive.lock(); self && *self != nullptr) {
            f(args...);
        }
    };
}

// The network may outlive the adapter (or die first, at the end of a run): its events reach
// the adapter only while it exists, and the adapter never calls it while being destroyed.
adnet::MediationListener WhileAlive(const Alive& alive, adnet::MediationListener l) {
    l.onLoaded = WhileAlive(alive, std::move(l.onLoaded));
    l.onLoadFailed = WhileAlive(alive, std::move(l.onLoadFailed));
    l.onDisplayed = WhileAlive(alive, std::move(l.onDisplayed));
    l.onDisplayFailed = WhileAlive(alive, std::move(l.onDisplayFailed));
    l.onClicked = WhileAlive(alive, std::move(l.onClicked));
    l.onHidden = WhileAlive(alive, std::move(l.onHidden));
    l.onRevenuePaid = WhileAlive(alive, std::move(l.onRevenuePaid));
    l.onRewardReceived = WhileAlive(alive, std::move(l.onRewardReceived));
    return l;
}

} // namespace

// Doubles the wait with each failure in a row: within the cap, 1 failure gives 2 s, 2 give 4 s and
// 3 give 8 s. The clamp keeps the shift in range however long loading keeps failing.
float QorMediation_MAX_Adapter::RetryDelaySeconds(int failures) {
    const int exponent = std::clamp(failures, 0, MAX_RETRY_EXPONENT);
    return static_cast<float>(1 << exponent);
}

void QorMediation_MAX_Adapter::Awake() {
    MrecAdUnitId = OREVEIN_MAX_MREC_UNIT;
}

// Clearing the shared pointer first cuts off the network's events. A full-screen ad still open can
// then no longer report its close, so its hold is released here.
void QorMediation_MAX_Adapter::OnDestroy() {
    *_self = nullptr;
    EndFullScreen();
}

void QorMediation_MAX_Adapter::Setup(bool interBackupForReward) {
    isInterBackupForReward = interBackupForReward;
    if (m_network == nullptr) {
        return;
    }
    // Set on every start, whatever the consent form recorded: the account's terms say so.
    m_network->SetHasUserConsent(true);
    m_network->SetDoNotSell(false);
    // Listeners and loads wait for the network's report that it is initialised, by which time the
    // two consent settings above have been given.
    m_network->Initialize(WhileAlive(Alive(_self), std::function<void()>([this] {
                                         InitializeInterstitial();
                                         InitializeRewarded();
                                         InitializeBanner();
                                     })));
}

// A repeated call does nothing: _fullScreenHeld pairs one Release with one Hold, so a close
// followed by destruction does not release twice.
void QorMediation_MAX_Adapter::EndFullScreen() {
    if (_fullScreenHeld) {
        _fullScreenHeld = false;
        AdPause::Release();
    }
}

engine::Routine QorMediation_MAX_Adapter::RetryAfter(float seconds,
                                                     void (QorMediation_MAX_Adapter::*load)()) {
    co_await engine::Wait::Seconds(seconds);
    (this->*load)();
}

// Interstitials.

void QorMediation_MAX_Adapter::InitializeInterstitial() {
    adnet::MediationListener events;
    events.onLoaded = [this](const adnet::MediationAdInfo& ad) {
        EventAds::OnLoadSuccessInter.Invoke(ToAdInfo(ad));
        _interstitialRetryAttempt = 0;
    };
    events.onDisplayed = [this](const adnet::MediationAdInfo&) {
        ++AdStats::Current().interstitial;
        // Taken into a local first, so a subscriber that asks for another show during Invoke does
        // not lose its new callbacks to the clearing. A moved-from std::function has an
        // unspecified state, hence the explicit nullptr. onInterComplete stays parked for
        // onHidden.
        const Callback onShow = std::move(onInterShow);
        onInterShow = nullptr;
        onInterFail = nullptr;
        EventAds::OnShowSuccessInter.Invoke(_where, onShow);
    };
    events.onLoadFailed = [this](const std::string&, const adnet::MediationErrorInfo& error) {
        EventAds::OnLoadFailInter.Invoke(ToErrorInfo(error));
        // Counted before the delay is computed, so the first failure waits 2 s, not 1 s.
        ++_interstitialRetryAttempt;
        StartRoutine(RetryAfter(RetryDelaySeconds(_interstitialRetryAttempt),
                                &QorMediation_MAX_Adapter::LoadInterstitial));
    };
    events.onDisplayFailed = [this](const adnet::MediationErrorInfo&,
                                    const adnet::MediationAdInfo&) {
        // The hold is released before the failure event goes out. LoadInterstitial comes last and
        // writes loading over any status a subscriber has set.
        EndFullScreen();
        const Callback onFail = std::move(onInterFail);
        onInterShow = nullptr;
        onInterComplete = nullptr;
        onInterFail = nullptr;
        if (onFail) {
            ++AdStats::Current().failed;
        }
        EventAds::OnShowFailInter.Invoke(_where, onFail);
        LoadInterstitial();
    };
    events.onHidden = [this](const adnet::MediationAdInfo&) {
        EndFullScreen();
        // The next one is on its way before the caller hears of the close.
        LoadInterstitial();
        const Callback onComplete = std::move(onInterComplete);
        onInterComplete = nullptr;
        EventAds::OnHideInter.Invoke(_where, onComplete);
    };
    events.onClicked = [](const adnet::MediationAdInfo& ad) {
        EventAds::OnClickInter.Invoke(ToAdInfo(ad));
    };
    events.onRevenuePaid = [this](const adnet::MediationAdInfo& ad) { RevenuePaid(ad); };
    m_network->SetListener(adnet::AdFormat::INTERSTITIAL,
                           WhileAlive(Alive(_self), std::move(events)));
    LoadInterstitial();
}

void QorMediation_MAX_Adapter::LoadInterstitial() {
    AdsAdapter::inter_status = ads_status::loading;
    m_network->Load(adnet::AdFormat::INTERSTITIAL, InterstitialAdUnitId);
}

// One request at a time: the callbacks and _where are single slots, and _where is shared with
// rewarded videos. With a ready ad the outcome arrives through the listener; otherwise the failure
// event is raised before this method returns.
void QorMediation_MAX_Adapter::ShowInterstitial(where placement, std::string_view /*level*/,
                                                Callback onShow, Callback onComplete,
                                                Callback onFail) {
    onInterShow = std::move(onShow);
    onInterComplete = std::move(onComplete);
    onInterFail = std::move(onFail);
    _where = placement;
    if (m_network != nullptr &&
        m_network->IsReady(adnet::AdFormat::INTERSTITIAL, InterstitialAdUnitId)) {
        AdsAdapter::inter_status = ads_status::showing;
        // The hold is taken before Show, so an immediate close or failure report finds something
        // to release. If it is already held, a second Hold would be left without its Release.
        if (!_fullScreenHeld) {
            _fullScreenHeld = true;
            AdPause::Hold();
        }
        m_network->Show(adnet::AdFormat::INTERSTITIAL, InterstitialAdUnitId);
        return;
    }
    AdsAdapter::inter_status = ads_status::not_ready;
    const Callback fail = std::move(onInterFail);
    // The completion is dropped unrun: when this call is the backup for a video, a missing
    // interstitial must not grant the reward.
    onInterShow = nullptr;
    onInterComplete = nullptr;
    onInterFail = nullptr;
    if (fail) {
        ++AdStats::Current().failed;
    }
    EventAds::OnShowFailInter.Invoke(placement, fail);
}

// Rewarded videos.

void QorMediation_MAX_Adapter::InitializeRewarded() {
    adnet::MediationListener events;
    events.onLoaded = [this](const adnet::MediationAdInfo& ad) {
        AdsAdapter::reward_status = ads_status::loaded;
        EventAds::OnLoadSuccessReward.Invoke(ToAdInfo(ad));
        _rewardedRetryAttempt = 0;
    };
    events.onLoadFailed = [this](const std::string&, const adnet::MediationErrorInfo& error) {
        AdsAdapter::reward_status = ads_status::load_failed;
        EventAds::OnLoadFailReward.Invoke(ToErrorInfo(error));
        ++_rewardedRetryAttempt;
        StartRoutine(RetryAfter(RetryDelaySeconds(_rewardedRetryAttempt),
                                &QorMediation_MAX_Adapter::LoadRewarded));
    };
    events.onDisplayFailed = [this](const adnet::MediationErrorInfo& error,
                                    const adnet::MediationAdInfo& ad) {
        EndFullScreen();
        const Callback onFail = std::move(onVideoFail);
        onVideoFail = nullptr;
        onVideoComplete = nullptr;
        if (onFail) {
            ++AdStats::Current().failed;
        }
        // Both live on this stack frame: a subscriber may use the pointers during Invoke but must
        // copy what it wants to keep.
        const AdErrorInfo errorInfo = ToErrorInfo(error);
        const AdInfo adInfo = ToAdInfo(ad);
        EventAds::OnShowFailReward.Invoke(_where, onFail, &errorInfo, &adInfo);
        LoadRewarded();
    };
    // Unlike the interstitial's handler, this one leaves the callbacks parked: the grant still
    // waits for onRewardReceived.
    events.onDisplayed = [this](const adnet::MediationAdInfo& ad) {
        ++AdStats::Current().rewarded;
        EventAds::OnShowSuccessReward.Invoke(_where, ToAdInfo(ad));
    };
    events.onClicked = [](const adnet::MediationAdInfo& ad) {
        EventAds::OnClickReward.Invoke(ToAdInfo(ad));
    };
    events.onRewardReceived = [this](const adnet::MediationAdInfo& ad) {
        // Takes the grant and drops the failure, so the later onHidden finds neither. Releasing
        // the hold is left to onHidden, as the video may still be on screen.
        const Callback onComplete = std::move(onVideoComplete);
        onVideoComplete = nullptr;
        onVideoFail = nullptr;
        EventAds::OnCompleteReward.Invoke(_where, onComplete, ToAdInfo(ad));
    };
    events.onHidden = [this](const adnet::MediationAdInfo&) {
        // A video closed before the reward was earned runs nothing.
        EndFullScreen();
        onVideoComplete = nullptr;
        onVideoFail = nullptr;
        LoadRewarded();
    };
    events.onRevenuePaid = [this](const adnet::MediationAdInfo& ad) { RevenuePaid(ad); };
    m_network->SetListener(adnet::AdFormat::REWARDED, WhileAlive(Alive(_self), std::move(events)));
    LoadRewarded();
}

void QorMediation_MAX_Adapter::LoadRewarded() {
    // Written before Load, so a result reported from inside the call is not overwritten with
    // loading.
    AdsAdapter::reward_status = ads_status::loading;
    m_network->Load(adnet::AdFormat::REWARDED, RewardedAdUnitId);
}

void QorMediation_MAX_Adapter::ShowRewardedAd(where placement, std::string_view level,
                                              Callback onComplete, Callback onFail) {
    onVideoComplete = std::move(onComplete);
    onVideoFail = std::move(onFail);
    _where = placement;
    if (m_network != nullptr && m_network->IsReady(adnet::AdFormat::REWARDED, RewardedAdUnitId)) {
        AdsAdapter::reward_status = ads_status::showing;
        if (!_fullScreenHeld) {
            _fullScreenHeld = true;
            AdPause::Hold();
        }
        m_network->Show(adnet::AdFormat::REWARDED, RewardedAdUnitId);
        return;
    }
    AdsAdapter::reward_status = ads_status::not_ready;
    Callback grant = std::move(onVideoComplete);
    Callback fail = std::move(onVideoFail);
    onVideoComplete = nullptr;
    onVideoFail = nullptr;
    // The grant goes in as onComplete, so it runs when the interstitial is dismissed, not when it
    // appears. If no interstitial is ready either, the failure travels with OnShowFailInter
    // instead of OnShowFailReward and is counted once, inside ShowInterstitial.
    if (isInterBackupForReward) {
        // The backup passes by the facade's switch and capping: the player asked for it.
        ShowInterstitial(placement, level, nullptr, std::move(grant), std::move(fail));
        return;
    }
    if (fail) {
        ++AdStats::Current().failed;
    }
    // The pointers are null because the network was not asked to show anything and so gave no
    // error.
    EventAds::OnShowFailReward.Invoke(placement, fail, nullptr, nullptr);
}

// The banner and the MRec.

void QorMediation_MAX_Adapter::InitializeBanner() {
    adnet::MediationListener events;
    events.onLoaded = [](const adnet::MediationAdInfo&) {
        AdsAdapter::banner_status = ads_status::loaded;
    };
    // A revenue event is what counts as a banner shown. The count rises before RevenuePaid, so it
    // includes impressions without a figure.
    events.onRevenuePaid = [this](const adnet::MediationAdInfo& ad) {
        ++AdStats::Current().banner;
        RevenuePaid(ad);
    };
    m_network->SetListener(adnet::AdFormat::BANNER, WhileAlive(Alive(_self), std::move(events)));
    if (m_bannerOnOff) {
        m_network->CreateSlot(adnet::AdFormat::BANNER, BannerAdUnitId,
                              adnet::AdPosition::BOTTOM_CENTER);
    }
}

void QorMediation_MAX_Adapter::ShowBanner() {
    if (m_network != nullptr) {
        m_network->ShowSlot(adnet::AdFormat::BANNER, BannerAdUnitId);
    }
    AdsAdapter::banner_status = ads_status::showing;
}

void QorMediation_MAX_Adapter::HideBanner() {
    if (m_network != nullptr) {
        m_network->HideSlot(adnet::AdFormat::BANNER, BannerAdUnitId);
    }
    AdsAdapter::banner_status = ads_status::hide;
}

// The listener goes in first to catch the load's result, then the slot is made, then the load
// fills it. Failures have their own counter, so a failing MRec does not lengthen the waits of the
// other formats.
void QorMediation_MAX_Adapter::SetupMRec() {
    if (m_network == nullptr) {
        return;
    }
    adnet::MediationListener events;
    events.onLoaded = [this](const adnet::MediationAdInfo&) {
        _mrecRetryAttempt = 0;
        AdsAdapter::mrec_status = ads_status::loaded;
    };
    events.onLoadFailed = [this](const std::string&, const adnet::MediationErrorInfo&) {
        AdsAdapter::mrec_status = ads_status::load_failed;
        ++_mrecRetryAttempt;
        StartRoutine(
            RetryAfter(RetryDelaySeconds(_mrecRetryAttempt), &QorMediation_MAX_Adapter::LoadMRec));
    };
    events.onRevenuePaid = [](const adnet::MediationAdInfo&) { ++AdStats::Current().mrec; };
    m_network->SetListener(adnet::AdFormat::MREC, WhileAlive(Alive(_self), std::move(events)));
    m_network->CreateSlot(adnet::AdFormat::MREC, MrecAdUnitId, adnet::AdPosition::CENTER_LEFT);
    LoadMRec();
}

void QorMediation_MAX_Adapter::LoadMRec() {
    m_network->Load(adnet::AdFormat::MREC, MrecAdUnitId);
    AdsAdapter::mrec_status = ads_status::loading;
}

void QorMediation_MAX_Adapter::ShowMRect() {
    // The hide status counts as ready because HideMRect sets it only after a showing. With
    // load_failed, for example, the facade is asked for the banner instead and OnShowSuccessMrec
    // is not raised.
    if (AdsAdapter::mrec_status != ads_status::hide &&
        AdsAdapter::mrec_status != ads_status::loaded) {
        if (AdsAdapter::Instance != nullptr) {
            AdsAdapter::Instance->ShowBanner();
        }
        return;
    }
    AdsAdapter::mrec_status = ads_status::showing;
    EventAds::OnShowSuccessMrec.Invoke();
    if (m_network != nullptr) {
        m_network->ShowSlot(adnet::AdFormat::MREC, MrecAdUnitId);
    }
}

void QorMediation_MAX_Adapter::HideMRect() {
    // Only a showing MRec becomes hide. Turning loading or load_failed into hide would make
    // ShowMRect take an empty slot for a loaded one.
    if (AdsAdapter::mrec_status == ads_status::showing) {
        AdsAdapter::mrec_status = ads_status::hide;
    }
    if (m_network != nullptr) {
        m_network->HideSlot(adnet::AdFormat::MREC, MrecAdUnitId);
    }
}

void QorMediation_MAX_Adapter::RevenuePaid(const adnet::MediationAdInfo& ad) {
    // Zero passes and is logged; -1.0, say, is dropped before it can lower the running total.
    if (ad.m_revenue < 0.0) {
        return; // the network gave no figure
    }
    AdStats::Current().revenue += ad.m_revenue;
    const std::string_view format = adnet::AdFormatLabel(ad.m_format);
    // Straight to the analytics service: revenue is never held back for readiness.
    TrackingEvent::LogFirebase("ad_impression", {{"ad_platform", "AppLovin"},
                                                 {"ad_source", ad.m_networkName},
                                                 {"ad_unit_name", ad.m_adUnitIdentifier},
                                                 {"ad_format", format},
                                                 {"placement", ad.m_placement},
                                                 {"value", ad.m_revenue},
                                                 {"currency", "USD"}});
    // Attribution parameters are text only, so the amount goes as an argument of its own.
    TrackingEvent::LogAdRevenue(ad.m_networkName, MAX_MEDIATION_NETWORK, "USD", ad.m_revenue,
                                {{"ad_unit_name", ad.m_adUnitIdentifier}, {"ad_format", format}});
}

} // namespace game
