/*
 * Runs the consent flow as a chain of callbacks: refresh the information, test the status, load
 * the form, show it. Each step starts in the callback of the one before, and the branches end in
 * Finish, which hands the result to the one stored callback. The state is static, so the lambdas
 * capture nothing.
 */
#include "game/monetisation/UMP.h"

#include "engine/adnet/IConsentService.h"
#include "game/monetisation/CMPManager.h"

#include <cstdio>

namespace game {

namespace adnet = engine::adnet;

void UMP::Finish(bool consented) {
    // The member is emptied before the call, so a callback that starts another flow keeps the one
    // it stores, and a second Finish finds nothing to call.
    std::function<void(bool)> done = std::move(_onConsentValidated);
    _onConsentValidated = nullptr;
    if (done) {
        done(consented);
    }
}

bool UMP::IsPrivacyOptionsRequire() {
    return Service != nullptr &&
           Service->PrivacyOptionsRequirementStatus() == adnet::PrivacyOptionsRequirement::REQUIRED;
}

void UMP::ShowConsentForm(std::function<void(bool)> onConsentValidated) {
    _onConsentValidated = std::move(onConsentValidated);
    if (Service == nullptr) {
        Finish(false);
        return;
    }
    Service->RequestConsentInfoUpdate(false, [](std::optional<adnet::ConsentError> error) {
        CMPManager::RequireCmp = IsPrivacyOptionsRequire();
        // The answer may come later than the request, so Service is tested again before it is
        // used.
        if (error || Service == nullptr) {
            Finish(false); // the game is never paused for a flow that could not start
            return;
        }
        if (Service->Status() != adnet::ConsentStatus::REQUIRED) {
            CMPManager::Pause = true;
            Finish(true);
            return;
        }
        Service->LoadConsentForm([](std::optional<adnet::ConsentError> loadError) {
            if (loadError || Service == nullptr) {
                Finish(false);
                return;
            }
            CMPManager::Pause = true;
            Service->ShowConsentForm([](std::optional<adnet::ConsentError> dismissError) {
                // True means the form closed without an error, not that the player agreed to
                // anything.
                Finish(!dismissError.has_value());
            });
        });
    });
}

void UMP::ShowPrivacyOptionsForm() {
    if (Service == nullptr) {
        return;
    }
    Service->ShowPrivacyOptionsForm([](std::optional<adnet::ConsentError> error) {
        if (error) {
            std::fprintf(stderr, "%.*s%s\n", static_cast<int>(PRIVACY_ERROR_PREFIX.size()),
                         PRIVACY_ERROR_PREFIX.data(), error->m_message.c_str());
        }
    });
}

} // namespace game
