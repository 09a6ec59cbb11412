#pragma once
// The advertising consent flow as the start-up wait sees it: whether it has finished
// initialising. The consent manager implements it; none reads as not initialised.
namespace game {

class IConsentStatus {
public:
    virtual ~IConsentStatus() = default;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
};

} // namespace game
