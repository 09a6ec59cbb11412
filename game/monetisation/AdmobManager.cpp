/*
 * Keeps one app-open ad and carries it round a loop: Init starts the SDK, its answer calls
 * LoadAppOpenAd, ShowAppOpenAd shows what was loaded, and the closed event loads again.
 * AdsAdapter::aoa_status follows these steps. The game is held through AdPause from the show until
 * the ad closes or fails, and _showing pairs that one hold with one release. Callbacks that touch
 * the manager capture a weak pointer to _self and leave it alone once it has gone. Paid events go
 * to AdStats and to the tracking calls.
 */
#include "game/monetisation/AdmobManager.h"

#include "engine/adnet/IMobileAds.h"
#include "game/monetisation/AdPause.h"
#include "game/monetisation/AdStats.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/monetisation/EventAds.h"
#include "game/monetisation/IAdsHost.h"
#include "game/monetisation/TrackingEvent.h"

#include <fmt/format.h>
#include <string>

namespace game {

namespace adnet = engine::adnet;

// The product is rounded to single precision before it is widened: 12500 micro-units give about
// 0.0125, with a float's error still in the double.
double AdmobManager::RevenueOf(std::int64_t valueMicros) {
    const float revenue = static_cast<float>(valueMicros) * 1e-6f;
    return static_cast<double>(revenue);
}

// Emptying the shared cell first makes callbacks that arrive between here and the release of _self
// see a null manager.
void AdmobManager::OnDestroy() {
    *_self = nullptr;
    if (_showing) {
        _showing = false;
        AdPause::Release();
    }
    // The SDK may already have gone at the end of a run: the ad is dropped, not destroyed.
    _appOpenAd.reset();
}

// Drops the current ad, and first ends the hold if that ad was still showing. With no ad and no
// hold it changes nothing.
void AdmobManager::Forget() {
    if (_showing) {
        _showing = false;
        AdPause::Release();
    }
    if (_appOpenAd) {
        _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
}

void AdmobManager::Init() {
    _adAppOpenUnitId = m_openAdId;
    if (m_mobileAds == nullptr) {
        return;
    }
    const std::weak_ptr<AdmobManager*> self = _self;
    m_mobileAds->Initialize([self] {
        // Whatever the status: loading starts once the SDK has answered.
        if (const auto alive = self.lock(); alive && *alive != nullptr) {
            (*alive)->LoadAppOpenAd();
        }
    });
}

void AdmobManager::LoadAppOpenAd() {
    AdsAdapter::aoa_status = ads_status::loading;
    // Runs before the request, so a load that fails leaves no ad behind and IsAdsOpenAvailable
    // answers false. For a closed ad this is also where the hold on the game ends.
    Forget();
    if (m_mobileAds == nullptr) {
        return;
    }
    const std::weak_ptr<AdmobManager*> self = _self;
    m_mobileAds->LoadAppOpenAd(_adAppOpenUnitId, [self](std::shared_ptr<adnet::IAppOpenAd> ad,
                                                        std::optional<std::string> error) {
        const auto alive = self.lock();
        if (!alive || *alive == nullptr) {
            return;
        }
        AdmobManager& manager = **alive;
        // An ad that comes with an error counts as a failure too.
        if (!ad || error) {
            AdsAdapter::aoa_status = ads_status::load_failed;
            return;
        }
        AdsAdapter::aoa_status = ads_status::loaded;
        manager._appOpenAd = ad;
        // The paid handler takes a raw pointer, so it does not itself keep the ad alive.
        adnet::IAppOpenAd* raw = ad.get();
        adnet::AppOpenAdEvents events;
        events.onPaid = [self, raw](const adnet::AdValue& value) {
            if (const auto m = self.lock(); m && *m != nullptr) {
                (*m)->LogRevenueAppOpen(*raw, value);
            }
        };
        events.onFullScreenContentOpened = [] {
            ++AdStats::Current().appOpen;
            EventAds::OnShowSuccessAppopen.Invoke();
        };
        events.onFullScreenContentFailed = [self](const std::string&) {
            // The status stays showing: nothing more is shown in this run.
            if (const auto m = self.lock(); m && *m != nullptr && (*m)->_showing) {
                (*m)->_showing = false;
                AdPause::Release();
            }
        };
        events.onFullScreenContentClosed = [self] {
            if (const auto m = self.lock(); m && *m != nullptr) {
                (*m)->LoadAppOpenAd(); // destroys the shown ad and asks for the next
            }
        };
        ad->SetEvents(std::move(events));
    });
}

void AdmobManager::ShowAppOpenAd() {
    if (!_appOpenAd || !_appOpenAd->CanShowAd()) {
        return;
    }
    AdsAdapter::aoa_status = ads_status::showing;
    // A second show before the first has ended takes no further hold, as there will be one release
    // for both.
    if (!_showing) {
        _showing = true;
        AdPause::Hold();
    }
    _appOpenAd->Show();
}

void AdmobManager::LogRevenueAppOpen(const adnet::IAppOpenAd& ad, const adnet::AdValue& adValue) {
    const adnet::AdResponseInfo info = ad.ResponseInfo();
    LogRevenueAdMod(adValue, info.m_adSourceName, info.m_adSourceId, APP_OPEN_FORMAT);
}

void AdmobManager::LogRevenueAdMod(const adnet::AdValue& adValue, std::string_view adSourceName,
                                   std::string_view adSourceId, std::string_view format) {
    const double revenue = RevenueOf(adValue.m_valueMicros);
    AdStats::Current().revenue += revenue;
    const AdsAdapter* ads = AdsAdapter::Instance;
    // Only the ad_impression event waits for analytics; the run's revenue and LogAdRevenue go
    // ahead without it.
    const bool analyticsReady =
        ads != nullptr && ads->m_host != nullptr && ads->m_host->AnalyticsReady();
    if (analyticsReady) {
        TrackingEvent::LogFirebase("ad_impression", {{"ad_platform", "Admob"},
                                                     {"ad_source", adSourceName},
                                                     {"ad_unit_name", adSourceId},
                                                     {"ad_format", format},
                                                     {"value", revenue},
                                                     {"currency", adValue.m_currencyCode}});
    }
    // For an app-open ad this gives "Open Ads_admod".
    const std::string network = std::string(format) + "_admod";
    // The shortest text that reads back as the same double, as the attribution SDK expects.
    const std::string valueText = fmt::format("{}", revenue);
    TrackingEvent::LogAdRevenue(network, "google_admob", "USD", revenue,
                                {{"ad_platform", "Admob"},
                                 {"ad_source", adSourceName},
                                 {"ad_unit_name", adSourceId},
                                 {"ad_format", format},
                                 {"value", valueText},
                                 {"currency", adValue.m_currencyCode}});
}

} // namespace game
