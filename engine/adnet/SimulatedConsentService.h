#pragma once
// The consent SDK simulated on this machine. Whether consent applies comes from the player's
// region (ConsentRegion: the EEA, the United Kingdom and Switzerland ask for it); the choice
// is kept in the store under CHOICE_KEY, so a second launch finds consent obtained and shows
// no form. An information update made while offline fails with NETWORK_ERROR. The forms are
// drawn by the presenter the game installs; without one a form answers "accept all" at once.
//
// Main thread only; answers come through the ServiceQueue after `latencySeconds` of real time.
#include "engine/adnet/IConsentFormPresenter.h"
#include "engine/adnet/IConsentService.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class INetworkStatus;
class KeyValueStore;
class ServiceQueue;
} // namespace engine

namespace engine::adnet {

struct SimulatedConsentSettings {
    std::string region = "US";   // ISO 3166 alpha-2 code of where the player is
    float latencySeconds = 0.3f; // real seconds of each answer
};

class SimulatedConsentService final : public IConsentService {
public:
    static constexpr std::string_view CHOICE_KEY = "consent_choice";
    static constexpr int NETWORK_ERROR = 2;
    static constexpr int NO_FORM_ERROR = 3;

    // The queue, the network status and the store must outlive this object.
    SimulatedConsentService(ServiceQueue& queue, const INetworkStatus& network,
                            KeyValueStore& store, SimulatedConsentSettings settings = {});
    ~SimulatedConsentService() override;
    SimulatedConsentService(const SimulatedConsentService&) = delete;
    SimulatedConsentService& operator=(const SimulatedConsentService&) = delete;

    void SetPresenter(IConsentFormPresenter* presenter) { _presenter = presenter; }

    void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, ConsentDone onDone) override;
    [[nodiscard]] ConsentStatus Status() const override { return _status; }
    [[nodiscard]] PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const override {
        return _privacyOptions;
    }
    void LoadConsentForm(ConsentDone onDone) override;
    void ShowConsentForm(ConsentDone onDismissed) override;
    void ShowPrivacyOptionsForm(ConsentDone onDismissed) override;

    // The stored choice: "accept_all", "reject_all", "custom", or empty before any.
    [[nodiscard]] std::string StoredChoice() const;

private:
    void Present(bool privacyOptions, ConsentDone onDismissed);

    ServiceQueue& _queue;
    const INetworkStatus& _network;
    KeyValueStore& _store;
    SimulatedConsentSettings _settings;
    IConsentFormPresenter* _presenter = nullptr;
    ConsentStatus _status = ConsentStatus::UNKNOWN;
    PrivacyOptionsRequirement _privacyOptions = PrivacyOptionsRequirement::UNKNOWN;
    bool _formLoaded = false;
    std::shared_ptr<SimulatedConsentService*> _self;
};

// Whether the consent rules apply to a player in `region` (case-insensitive alpha-2 code).
[[nodiscard]] bool ConsentApplies(std::string_view region);
// The player's region: OREVEIN_CONSENT_REGION when set, else the region of the system
// locale (LC_ALL, LC_MESSAGES, LANG: "de_DE.UTF-8" is "DE"), else "US".
[[nodiscard]] std::string ConsentRegion();

} // namespace engine::adnet
