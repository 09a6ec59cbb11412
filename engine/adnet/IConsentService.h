#pragma once
// A consent SDK as the game's consent flow drives it (the shape of Google's User Messaging
// Platform): refresh the consent information, read whether consent is required and whether
// the player must be offered a way to change it, load and show the consent form, and show
// the privacy options form. Every answer runs on the main thread on a later frame.
#include <functional>
#include <optional>
#include <string>

namespace engine::adnet {

enum class ConsentStatus { UNKNOWN, NOT_REQUIRED, REQUIRED, OBTAINED };
enum class PrivacyOptionsRequirement { UNKNOWN, NOT_REQUIRED, REQUIRED };

struct ConsentError {
    int m_code = 0;
    std::string m_message;
};

using ConsentDone = std::function<void(std::optional<ConsentError> error)>;

class IConsentService {
public:
    virtual ~IConsentService() = default;

    virtual void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, ConsentDone onDone) = 0;
    [[nodiscard]] virtual ConsentStatus Status() const = 0;
    [[nodiscard]] virtual PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const = 0;
    // Loads the form; `onDone` gets no error when a form is ready to show.
    virtual void LoadConsentForm(ConsentDone onDone) = 0;
    // Shows the loaded form; `onDismissed` runs once when the player has answered.
    virtual void ShowConsentForm(ConsentDone onDismissed) = 0;
    virtual void ShowPrivacyOptionsForm(ConsentDone onDismissed) = 0;
};

} // namespace engine::adnet
