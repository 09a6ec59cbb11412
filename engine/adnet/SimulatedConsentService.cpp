/*
 * Decides whether a player must be asked for consent and records the answer given in a form. An
 * information update sets the status from the region and the stored choice, and that status then
 * governs whether a form can be loaded. Showing a loaded form and opening the privacy options both
 * end in Present, which writes the choice to the store before telling the caller. The update
 * therefore has to be answered before either form can be used.
 */
#include "engine/adnet/SimulatedConsentService.h"

#include "engine/services/INetworkStatus.h"
#include "engine/services/ServiceQueue.h"
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace engine::adnet {

namespace {

// The European Economic Area, the United Kingdom and Switzerland.
constexpr std::array<std::string_view, 31> CONSENT_REGIONS = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB"};

std::string Upper(std::string_view text) {
    std::string out(text);
    // The parameter is unsigned char because std::toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// These names are what the store holds and StoredChoice returns, so changing one affects choices
// already saved. The final return covers a value outside the enumeration.
std::string_view ChoiceName(ConsentChoice choice) {
    switch (choice) {
    case ConsentChoice::ACCEPT_ALL:
        return "accept_all";
    case ConsentChoice::REJECT_ALL:
        return "reject_all";
    case ConsentChoice::CUSTOM:
        return "custom";
    }
    return "custom";
}

} // namespace

// Switzerland is tested apart from the table. "de" becomes "DE" and matches, while an empty or
// unknown code means that consent does not apply.
bool ConsentApplies(std::string_view region) {
    const std::string code = Upper(region);
    return code == "CH" ||
           std::find(CONSENT_REGIONS.begin(), CONSENT_REGIONS.end(), code) != CONSENT_REGIONS.end();
}

std::string ConsentRegion() {
    if (const char* forced = std::getenv("OREVEIN_CONSENT_REGION"); forced && *forced) {
        return Upper(forced);
    }
    // The first variable that carries a territory wins. A value such as "C" or "de" has none, so
    // the search moves on to the next variable.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        // language[_TERRITORY][.codeset][@modifier]
        const std::string_view locale(value);
        const std::size_t underscore = locale.find('_');
        // Two characters must follow the underscore. In "de_DE.UTF-8" it is at 2 and the code is
        // taken from 3 and 4; "en_U" is too short, as 5 exceeds its length of 4.
        if (underscore == std::string_view::npos || underscore + 3 > locale.size()) {
            continue;
        }
        return Upper(locale.substr(underscore + 1, 2));
    }
    return "US";
}

SimulatedConsentService::SimulatedConsentService(ServiceQueue& queue, const INetworkStatus& network,
                                                 KeyValueStore& store,
                                                 SimulatedConsentSettings settings)
    : _queue(queue), _network(network), _store(store), _settings(std::move(settings)),
      _self(std::make_shared<SimulatedConsentService*>(this)) {}

SimulatedConsentService::~SimulatedConsentService() {
    *_self = nullptr;
    _queue.CancelOwner(this);
}

std::string SimulatedConsentService::StoredChoice() const {
    return _store.GetString(CHOICE_KEY, "");
}

void SimulatedConsentService::RequestConsentInfoUpdate(bool /*tagForUnderAgeOfConsent*/,
                                                       ConsentDone onDone) {
    // Sampled at the call, so the connection's state when the answer arrives does not matter.
    const bool reachable = _network.IsReachable();
    _queue.Post(this, _settings.latencySeconds, [this, reachable, done = std::move(onDone)] {
        // A failed update leaves the status and the privacy requirement as they were. The callback
        // is called untested, so callers must pass one.
        if (!reachable) {
            done(ConsentError{NETWORK_ERROR, "Error making request: no network connection"});
            return;
        }
        const bool applies = ConsentApplies(_settings.region);
        _privacyOptions =
            applies ? PrivacyOptionsRequirement::REQUIRED : PrivacyOptionsRequirement::NOT_REQUIRED;
        // The region comes first: "US" gives NOT_REQUIRED even with a choice stored, while "DE"
        // gives REQUIRED without a choice and OBTAINED with one.
        if (!applies) {
            _status = ConsentStatus::NOT_REQUIRED;
        } else {
            _status = StoredChoice().empty() ? ConsentStatus::REQUIRED : ConsentStatus::OBTAINED;
        }
        done(std::nullopt);
    });
}

void SimulatedConsentService::LoadConsentForm(ConsentDone onDone) {
    // Judged at the call, not when the answer arrives, so a load requested while an update is
    // still pending uses the old status. OBTAINED also allows a form, which lets a player be asked
    // again.
    const bool available = _status == ConsentStatus::REQUIRED || _status == ConsentStatus::OBTAINED;
    _queue.Post(this, _settings.latencySeconds, [this, available, done = std::move(onDone)] {
        // A failed load also withdraws a form loaded earlier.
        _formLoaded = available;
        if (available) {
            done(std::nullopt);
        } else {
            done(ConsentError{NO_FORM_ERROR, "No available form can be built"});
        }
    });
}

void SimulatedConsentService::ShowConsentForm(ConsentDone onDismissed) {
    if (!_formLoaded) {
        _queue.Post(this, 0.0f, [done = std::move(onDismissed)] {
            done(ConsentError{NO_FORM_ERROR, "The form has not been loaded"});
        });
        return;
    }
    _formLoaded = false; // a loaded form shows once
    Present(false, std::move(onDismissed));
}

void SimulatedConsentService::ShowPrivacyOptionsForm(ConsentDone onDismissed) {
    // Needs no LoadConsentForm first; only the requirement set by the last successful update
    // counts.
    if (_privacyOptions != PrivacyOptionsRequirement::REQUIRED) {
        _queue.Post(this, 0.0f, [done = std::move(onDismissed)] {
            done(ConsentError{NO_FORM_ERROR, "Privacy options are not required here"});
        });
        return;
    }
    Present(true, std::move(onDismissed));
}

// Both kinds of form share this path. The caller hears nothing until a choice is made, and the
// presenter's callback does nothing once the service has gone.
void SimulatedConsentService::Present(bool privacyOptions, ConsentDone onDismissed) {
    std::weak_ptr<SimulatedConsentService*> self = _self;
    auto chosen = [self, done = std::move(onDismissed)](ConsentChoice choice) {
        const auto alive = self.lock();
        if (!alive || *alive == nullptr) {
            return;
        }
        SimulatedConsentService* service = *alive;
        // Posting keeps the caller's callback out of the presenter's call, and out of the show
        // call itself when there is no presenter. The store and the status are updated first, so
        // the callback sees the new choice.
        service->_queue.Post(service, 0.0f, [service, choice, done] {
            service->_store.SetString(CHOICE_KEY, ChoiceName(choice));
            service->_status = ConsentStatus::OBTAINED;
            done(std::nullopt);
        });
    };
    if (_presenter == nullptr) {
        chosen(ConsentChoice::ACCEPT_ALL);
        return;
    }
    _presenter->PresentConsentForm(privacyOptions, std::move(chosen));
}

} // namespace engine::adnet
