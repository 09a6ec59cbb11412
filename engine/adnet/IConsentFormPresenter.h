#pragma once
// What shows the consent form and the privacy options form on screen (the game's UI).
#include <functional>

namespace engine::adnet {

enum class ConsentChoice { ACCEPT_ALL, REJECT_ALL, CUSTOM };

class IConsentFormPresenter {
public:
    virtual ~IConsentFormPresenter() = default;

    // Shows the form (`privacyOptions`: the later form opened from the settings, which starts
    // from the stored choice) and calls `onChoice` once when the player has chosen.
    virtual void PresentConsentForm(bool privacyOptions,
                                    std::function<void(ConsentChoice)> onChoice) = 0;
};

} // namespace engine::adnet
