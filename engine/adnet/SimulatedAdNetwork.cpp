/*
 * Plays the part of a mediation SDK by turning load and show calls into delayed listener events. A
 * load draws its outcome at once, waits out its latency on the queue, then fills the slot kept for
 * its format and ad unit. Full-screen ads leave that slot through Show, which uses them up, while
 * slot ads stay in it and are revealed or hidden by ShowSlot and HideSlot. Both routes meet in
 * Impression, which keeps the counts and the revenue. Initialize has to finish before a load can
 * succeed.
 */
#include "engine/adnet/SimulatedAdNetwork.h"

#include "engine/services/INetworkStatus.h"
#include "engine/services/ServiceQueue.h"

#include <algorithm>

namespace engine::adnet {

namespace {

// The result indexes arrays of AD_FORMAT_COUNT entries without a bounds check, so the format
// values must run from 0 to AD_FORMAT_COUNT - 1.
std::size_t Index(AdFormat format) {
    return static_cast<std::size_t>(format);
}

bool FullScreen(AdFormat format) {
    return format == AdFormat::INTERSTITIAL || format == AdFormat::REWARDED;
}

// Listeners may leave events unset. Calling an empty std::function throws std::bad_function_call,
// hence the test.
template <class Event, class... Args> void Raise(const Event& event, const Args&... args) {
    if (event) {
        event(args...);
    }
}

} // namespace

// The seed is read from _settings because the parameter has already been moved from. This relies
// on _settings being declared before _random, since members are initialized in declaration order.
// Changing the seed later through settings() does not reseed the generator.
SimulatedAdNetwork::SimulatedAdNetwork(ServiceQueue& queue, const INetworkStatus& network,
                                       SimulatedAdNetworkSettings settings)
    : _queue(queue), _network(network), _settings(std::move(settings)), _random(_settings.seed),
      _self(std::make_shared<SimulatedAdNetwork*>(this)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    *_self = nullptr;
    // This covers work waiting in the queue. A close callback held by a presenter is not in the
    // queue, so it is stopped through _self instead.
    _queue.CancelOwner(this);
}

// Work is posted with this object as owner, which is what lets the destructor cancel it. A
// negative delay from the settings counts as zero.
void SimulatedAdNetwork::Answer(float delaySeconds, std::function<void()> work) {
    _queue.Post(this, std::max(0.0f, delaySeconds), std::move(work));
}

// Creates a default slot on first use. Slots are never erased and std::map keeps its elements in
// place, so a reference stays valid while a listener adds other slots.
SimulatedAdNetwork::Slot& SimulatedAdNetwork::SlotOf(AdFormat format, std::string_view adUnitId) {
    return _slots[SlotKey{format, std::string(adUnitId)}];
}

const MediationListener& SimulatedAdNetwork::ListenerOf(AdFormat format) const {
    return _listeners[Index(format)];
}

void SimulatedAdNetwork::SetListener(AdFormat format, MediationListener listener) {
    _listeners[Index(format)] = std::move(listener);
}

void SimulatedAdNetwork::Initialize(std::function<void()> onInitialized) {
    // A call made during or after initialization does nothing, and its callback is dropped.
    if (_initialized || _initializing) {
        return;
    }
    _initializing = true;
    Answer(_settings.initializeSeconds, [this, done = std::move(onInitialized)] {
        _initializing = false;
        _initialized = true;
        Raise(done);
    });
}

void SimulatedAdNetwork::Load(AdFormat format, std::string_view adUnitId) {
    RequestLoad(format, std::string(adUnitId));
}

// Shared by Load, banner creation and the banner refresh, so the one-request rule holds across all
// three.
void SimulatedAdNetwork::RequestLoad(AdFormat format, const std::string& adUnitId) {
    Slot& slot = SlotOf(format, adUnitId);
    if (slot.loading) {
        return; // one request in flight per unit, as the SDKs keep it
    }
    if (!_initialized) {
        // The failure goes through the queue so that the listener does not run inside the caller's
        // Load. The slot is not marked loading, so the unit can be requested again straight away.
        Answer(0.0f, [this, format, adUnitId] {
            Raise(ListenerOf(format).onLoadFailed, adUnitId,
                  MediationErrorInfo{MediationErrorCode::NOT_INITIALIZED,
                                     "The SDK is not initialized"});
        });
        return;
    }
    slot.loading = true;
    // Everything is drawn now, in request order, so a run does not depend on frame timing.
    const SimulatedFormatSettings& f = _settings.formats[Index(format)];
    const float latency = _random.Between(f.loadLatencyMinSeconds, f.loadLatencyMaxSeconds);
    // Reachability is sampled at the request, so a connection lost or regained during the latency
    // does not change the answer. The fill is drawn even when offline, which keeps later draws in
    // step.
    const bool reachable = _network.IsReachable();
    const bool filled = _random.Next() < static_cast<double>(f.fillRate);
    MediationAdInfo ad;
    ad.m_adUnitIdentifier = adUnitId;
    ad.m_format = format;
    if (!_settings.networks.empty()) {
        float total = 0.0f;
        for (const SimulatedNetworkEntry& n : _settings.networks) {
            total += std::max(0.0f, n.weight);
        }
        // Picks a point along the summed weights and walks the entries until it is passed. With
        // weights 1 and 3 the total is 4; a draw of 0.5 gives 2, which falls to 1 after the first
        // entry and to -2 after the second, so the second is chosen. Negative weights count as
        // zero.
        float pick = static_cast<float>(_random.Next()) * total;
        // The last entry is the fallback when no step goes below zero, as when all weights are
        // zero or rounding leaves a remainder.
        const SimulatedNetworkEntry* chosen = &_settings.networks.back();
        for (const SimulatedNetworkEntry& n : _settings.networks) {
            pick -= std::max(0.0f, n.weight);
            if (pick < 0.0f) {
                chosen = &n;
                break;
            }
        }
        ad.m_networkName = chosen->name;
        ad.m_revenue = chosen->revenuePerImpression;
    }
    Answer(latency, [this, format, adUnitId, reachable, filled, ad] {
        Slot& s = SlotOf(format, adUnitId);
        // Cleared before any event is raised, so a listener can call Load again from inside
        // onLoadFailed or onLoaded.
        s.loading = false;
        const MediationListener& events = ListenerOf(format);
        // A failed load leaves ready and ad untouched, so an ad already held by the slot remains
        // available. Being offline takes precedence over a missing fill in the reported error.
        if (!reachable || !filled) {
            Raise(events.onLoadFailed, adUnitId,
                  reachable ? MediationErrorInfo{MediationErrorCode::NO_FILL, "No Fill"}
                            : MediationErrorInfo{MediationErrorCode::NO_NETWORK,
                                                 "No network connection"});
        } else {
            s.ready = true;
            s.impressed = false;
            s.ad = ad;
            Raise(events.onLoaded, ad);
            // ShowSlot may have been called before an ad was there, or this may be a refresh of a
            // visible slot. Either way the new ad goes on screen now and earns its own impression.
            if (!FullScreen(format) && s.shown) {
                if (_presenter != nullptr) {
                    _presenter->PresentSlot(format, ad, true);
                }
                Impression(ad);
                s.impressed = true;
            }
        }
        // Runs after a fill and after a failure alike, so one failed load does not end the
        // banner's refreshing. The interval is read here, so a changed setting applies from the
        // next round.
        if (format == AdFormat::BANNER && s.created) {
            const float refresh = _settings.formats[Index(format)].refreshSeconds;
            Answer(refresh, [this, adUnitId] { RequestLoad(AdFormat::BANNER, adUnitId); });
        }
    });
}

bool SimulatedAdNetwork::IsReady(AdFormat format, std::string_view adUnitId) const {
    // Uses find rather than SlotOf, so that asking about an unknown unit does not create a slot.
    const auto found = _slots.find(SlotKey{format, std::string(adUnitId)});
    return found != _slots.end() && found->second.ready;
}

void SimulatedAdNetwork::Impression(const MediationAdInfo& ad) {
    ++_impressions[Index(ad.m_format)];
    // A negative figure means the network reports none. The impression still counts and
    // onRevenuePaid is still raised, but the total is left alone: ads paying 0.001 and -1 give two
    // impressions and a revenue of 0.001.
    if (ad.m_revenue >= 0.0) {
        _revenue += ad.m_revenue;
    }
    Raise(ListenerOf(ad.m_format).onRevenuePaid, ad);
}

void SimulatedAdNetwork::Show(AdFormat format, std::string_view adUnitId) {
    Slot& slot = SlotOf(format, adUnitId);
    if (!slot.ready) {
        MediationAdInfo none;
        none.m_adUnitIdentifier = std::string(adUnitId);
        none.m_format = format;
        Answer(0.0f, [this, format, none] {
            Raise(ListenerOf(format).onDisplayFailed,
                  MediationErrorInfo{MediationErrorCode::NOT_READY, "The ad is not ready"}, none);
        });
        return;
    }
    // Cleared before the failure draw, so an ad that fails to display is used up too and the unit
    // needs a new load.
    slot.ready = false; // an ad is shown once
    // Copied because the slot may receive another ad before the posted answer runs.
    const MediationAdInfo ad = slot.ad;
    if (_random.Next() < static_cast<double>(_settings.formats[Index(format)].displayFailRate)) {
        Answer(0.0f, [this, format, ad] {
            Raise(
                ListenerOf(format).onDisplayFailed,
                MediationErrorInfo{MediationErrorCode::DISPLAY_FAILED, "The ad failed to display"},
                ad);
        });
        return;
    }
    Answer(0.0f, [this, format, ad] {
        Raise(ListenerOf(format).onDisplayed, ad);
        Impression(ad);
        PresentFullScreen(format, ad);
    });
}

void SimulatedAdNetwork::PresentFullScreen(AdFormat format, const MediationAdInfo& ad) {
    const SimulatedFormatSettings& f = _settings.formats[Index(format)];
    if (_presenter == nullptr) {
        Answer(f.lengthSeconds, [this, format, ad] { Closed(format, ad, {true, false}); });
        return;
    }
    // The presenter may report the close after this object is gone, so its callback holds a weak
    // pointer to the _self cell rather than a bare this.
    std::weak_ptr<SimulatedAdNetwork*> self = _self;
    _presenter->PresentFullScreen(ad, f.lengthSeconds, f.closableAfterSeconds,
                                  [self, format, ad](AdViewing viewing) {
                                      const auto alive = self.lock();
                                      if (alive && *alive != nullptr) {
                                          SimulatedAdNetwork* network = *alive;
                                          // Posted again so that the closing events come from the
                                          // queue and not from within the presenter's own call.
                                          network->Answer(0.0f, [network, format, ad, viewing] {
                                              network->Closed(format, ad, viewing);
                                          });
                                      }
                                  });
}

// The order is click, reward, hidden, so a listener that resumes the game on onHidden already
// knows whether the reward was earned.
void SimulatedAdNetwork::Closed(AdFormat format, const MediationAdInfo& ad, AdViewing viewing) {
    const MediationListener& events = ListenerOf(format);
    if (viewing.m_clicked) {
        Raise(events.onClicked, ad);
    }
    if (format == AdFormat::REWARDED && viewing.m_watchedToEnd) {
        Raise(events.onRewardReceived, ad);
    }
    Raise(events.onHidden, ad);
}

void SimulatedAdNetwork::CreateSlot(AdFormat format, std::string_view adUnitId,
                                    AdPosition position) {
    if (FullScreen(format)) {
        return; // full-screen formats have no slot
    }
    Slot& slot = SlotOf(format, adUnitId);
    // A repeated call keeps the first position and does not start another load.
    if (slot.created) {
        return;
    }
    slot.created = true;
    slot.position = position;
    if (format == AdFormat::BANNER) {
        RequestLoad(format, std::string(adUnitId)); // a banner loads as it is created
    }
}

void SimulatedAdNetwork::ShowSlot(AdFormat format, std::string_view adUnitId) {
    Slot& slot = SlotOf(format, adUnitId);
    if (!slot.created || slot.shown) {
        return;
    }
    // Set even when no ad is held yet; the answer to a later load reads this flag and presents the
    // ad then.
    slot.shown = true;
    if (slot.ready) {
        if (_presenter != nullptr) {
            _presenter->PresentSlot(format, slot.ad, true);
        }
        // Hiding and showing the same ad again does not pay twice, since HideSlot leaves impressed
        // set until a new ad replaces it.
        if (!slot.impressed) {
            slot.impressed = true;
            Impression(slot.ad);
        }
    }
}

void SimulatedAdNetwork::HideSlot(AdFormat format, std::string_view adUnitId) {
    Slot& slot = SlotOf(format, adUnitId);
    if (!slot.shown) {
        return;
    }
    slot.shown = false;
    if (_presenter != nullptr) {
        _presenter->PresentSlot(format, slot.ad, false);
    }
}

int SimulatedAdNetwork::Impressions(AdFormat format) const {
    return _impressions[Index(format)];
}

} // namespace engine::adnet
