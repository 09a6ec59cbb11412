/*
 * Loads app-open ads and runs each through its single showing. LoadAppOpenAd draws the outcome at
 * the request and, after the latency, hands the caller an Ad or an error text. Show then posts the
 * opening events and leaves the ad to the presenter or to a timer, and both lead to Closed. The
 * ads use the SDK's queue, settings, presenter and impression count through a reference.
 */
#include "engine/adnet/SimulatedMobileAds.h"

#include "engine/services/INetworkStatus.h"
#include "engine/services/ServiceQueue.h"

namespace engine::adnet {

// One loaded app-open ad. Its answers are posted under the SDK's owner, so they die with it.
class SimulatedMobileAds::Ad final : public IAppOpenAd,
                                     public std::enable_shared_from_this<SimulatedMobileAds::Ad> {
public:
    Ad(SimulatedMobileAds& sdk, MediationAdInfo info) : _sdk(sdk), _info(std::move(info)) {}

    [[nodiscard]] bool CanShowAd() const override { return !_shown && !_destroyed; }
    void Show() override;
    // Only sets a flag. Work already queued for the ad stays there and reads the flag when it
    // runs.
    void Destroy() override { _destroyed = true; }
    [[nodiscard]] AdResponseInfo ResponseInfo() const override {
        return {_sdk._settings.adSourceName, _sdk._settings.adSourceId};
    }
    void SetEvents(AppOpenAdEvents events) override { _events = std::move(events); }

private:
    void Closed();

    // Show and ResponseInfo go through this reference, so the SDK must still exist when they are
    // called.
    SimulatedMobileAds& _sdk;
    MediationAdInfo _info;
    AppOpenAdEvents _events;
    bool _shown = false;
    bool _destroyed = false;
};

void SimulatedMobileAds::Ad::Show() {
    if (!CanShowAd()) {
        // Capturing shared_from_this keeps the ad alive until the work runs, and requires that the
        // ad be owned by a shared_ptr. Only an ad that was already shown reports this failure; a
        // destroyed one stays silent.
        _sdk._queue.Post(&_sdk, 0.0f, [self = shared_from_this()] {
            if (!self->_destroyed && self->_events.onFullScreenContentFailed) {
                self->_events.onFullScreenContentFailed("The ad can no longer be shown");
            }
        });
        return;
    }
    // Set before the work is posted, so a second Show in the same frame fails instead of opening
    // the ad twice.
    _shown = true;
    _sdk._queue.Post(&_sdk, 0.0f, [self = shared_from_this()] {
        if (self->_destroyed) {
            return;
        }
        SimulatedMobileAds& sdk = self->_sdk;
        // Counted whether or not the events are set. An ad destroyed between Show and this point
        // is not counted.
        ++sdk._impressions;
        const AppOpenAdEvents& e = self->_events;
        if (e.onFullScreenContentOpened) {
            e.onFullScreenContentOpened();
        }
        if (e.onImpressionRecorded) {
            e.onImpressionRecorded();
        }
        if (e.onPaid) {
            e.onPaid(AdValue{sdk._settings.valueMicros, "USD"});
        }
        if (sdk._presenter == nullptr) {
            // The timer holds a strong reference, so the ad stays alive to report its close even
            // if the game has let go of it.
            sdk._queue.Post(&sdk, sdk._settings.lengthSeconds, [self] { self->Closed(); });
            return;
        }
        // The presenter's callback holds only a weak reference. The game must keep the ad to
        // receive its click and close events; otherwise the callback returns without raising
        // either.
        std::weak_ptr<Ad> weak = self;
        sdk._presenter->PresentFullScreen(self->_info, sdk._settings.lengthSeconds, 0.0f,
                                          [weak](AdViewing viewing) {
                                              const auto ad = weak.lock();
                                              if (!ad) {
                                                  return;
                                              }
                                              if (viewing.m_clicked && ad->_events.onClicked) {
                                                  ad->_events.onClicked();
                                              }
                                              // Called directly, so with a presenter the close
                                              // event runs inside the presenter's call, whereas
                                              // the timer's comes from the queue.
                                              ad->Closed();
                                          });
    });
}

void SimulatedMobileAds::Ad::Closed() {
    if (!_destroyed && _events.onFullScreenContentClosed) {
        _events.onFullScreenContentClosed();
    }
}

SimulatedMobileAds::SimulatedMobileAds(ServiceQueue& queue, const INetworkStatus& network,
                                       SimulatedMobileAdsSettings settings)
    : _queue(queue), _network(network), _settings(std::move(settings)), _random(_settings.seed) {}

SimulatedMobileAds::~SimulatedMobileAds() {
    // Ads post with the SDK as owner, so this cancels their pending events along with the SDK's
    // own answers.
    _queue.CancelOwner(this);
}

void SimulatedMobileAds::Initialize(std::function<void()> onInitialized) {
    _queue.Post(this, _settings.initializeSeconds, [this, done = std::move(onInitialized)] {
        _initialized = true;
        if (done) {
            done();
        }
    });
}

void SimulatedMobileAds::LoadAppOpenAd(
    const std::string& adUnitId,
    std::function<void(std::shared_ptr<IAppOpenAd> ad, std::optional<std::string> error)>
        onLoaded) {
    // Drawn now, in request order.
    const float latency =
        _random.Between(_settings.loadLatencyMinSeconds, _settings.loadLatencyMaxSeconds);
    // Latency and fill are drawn for each request, even one that will fail for another reason, so
    // failures do not shift the draws of later requests.
    const bool filled = _random.Next() < static_cast<double>(_settings.fillRate);
    const bool reachable = _network.IsReachable();
    _queue.Post(this, latency, [this, adUnitId, filled, reachable, done = std::move(onLoaded)] {
        // Tested when the answer arrives, so a load may be requested before initialization ends.
        // With initialization taking 0.5 seconds, a load requested right after Initialize with a
        // latency of 1.0 passes this test.
        if (!_initialized) {
            done(nullptr, "Mobile ads are not initialized");
        } else if (!reachable) {
            done(nullptr, "Network error: no connection");
        } else if (!filled) {
            done(nullptr, "No fill");
        } else {
            MediationAdInfo info;
            info.m_networkName = _settings.adSourceName;
            info.m_adUnitIdentifier = adUnitId;
            info.m_format = AdFormat::INTERSTITIAL; // shown full screen, like one
            info.m_placement = "app_open";
            // Converts micro-units to dollars: the default 1500 becomes 0.0015.
            info.m_revenue = static_cast<double>(_settings.valueMicros) * 1e-6;
            // The SDK keeps no reference of its own, so the ad lives only as long as the receiver,
            // or work queued for it, holds it.
            done(std::make_shared<Ad>(*this, std::move(info)), std::nullopt);
        }
    });
}

} // namespace engine::adnet
