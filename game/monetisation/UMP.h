#pragma once
// The consent SDK's calls the game makes (engine::adnet::IConsentService): run the consent
// flow once, and open the privacy options form from the settings. Service is installed by
// the start-up scene; with none the flow ends at once without consent.
#include <functional>
#include <string_view>

namespace engine::adnet {
class IConsentService;
}

namespace game {

class UMP {
public:
    UMP() = delete;

    static inline engine::adnet::IConsentService* Service = nullptr; // not owned

    // Refreshes the consent information, shows the form where one is required, and calls
    // `onConsentValidated` once at the end (true: consent settled without error).
    static void ShowConsentForm(std::function<void(bool)> onConsentValidated);
    static void ShowPrivacyOptionsForm();
    [[nodiscard]] static bool IsPrivacyOptionsRequire();
    [[nodiscard]] static bool RequirePrivacyOptionsForm() { return IsPrivacyOptionsRequire(); }

    static constexpr std::string_view PRIVACY_ERROR_PREFIX =
        "UMP > ShowPrivacyOptionsForm === Error: ";

private:
    static void Finish(bool consented);

    static inline std::function<void(bool)> _onConsentValidated;
};

} // namespace game
