#pragma once
// The consent manager as the settings popup sees it. The game has no consent manager: the
// popup holds none, which reads as "consent does not apply", and the consent-options button
// stays hidden.
namespace game {

class IConsentOptions {
public:
    virtual ~IConsentOptions() = default;
    // True where the player must be able to revisit the advertising consent.
    [[nodiscard]] virtual bool RequireCmp() const = 0;
    // Opens the consent options form.
    virtual void ShowPrivacyOptionsForm() = 0;
};

} // namespace game
