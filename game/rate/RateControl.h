#pragma once
// Decides whether to offer the store rating and makes the popup. The tutorial calls
// ShowRate when it marks the player done; the prompt opens once per installation ("show_rate"
// is stored the moment it opens, whatever the player then does) and never where the remote
// switch "show_rate_off_country" is on. Already offered at creation: the popup's canvas is
// destroyed, no prompt being needed this run.
//
// While a popup is open popupShowing is set (RatePrompt::popupShowing, which the ads facade
// reads to hold back interstitials and the MRec).
#include "engine/core/Behaviour.h"
#include "game/monetisation/RatePrompt.h"
#include "game/tutorial/TutorManager.h"

#include <functional>

namespace engine {
class Transform;
}

namespace game {

class RatePackage;

class RateControl : public engine::Behaviour, public TutorManager::IRateControl {
public:
    // Makes the popup under `parent` (the popup template); it is made once per offer.
    using PopupTemplate = std::function<RatePackage&(engine::Transform& parent)>;

    static inline RateControl* Instance = nullptr;
    static inline bool& popupShowing = RatePrompt::popupShowing;

    PopupTemplate m_popupTemplate{};
    engine::Transform* canvasTrans = nullptr;
    // Asks the facade to hide the MRec (which also asks for the banner). Empty (the default)
    // goes to AdsAdapter::Instance.
    std::function<void()> hideMrec{};

    void ShowRate() override;
    void CallRatePopup();

    [[nodiscard]] bool rated() const { return _rated; }
    [[nodiscard]] RatePackage* popup() const { return _popup; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _rated = false;
    RatePackage* _popup = nullptr;
};

} // namespace game
