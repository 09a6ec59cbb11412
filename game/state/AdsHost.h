#pragma once
// What the advertising facade and the start-up wait read from the game: the persisted
// switches, the start-up's flags, the consent flow's end, the tutorial and the rating popup;
// the start-up object's ad-break screen; and the settings popup's way to the privacy options. Lives
// with the start-up scene for the whole run.
#include "game/monetisation/IAdsHost.h"
#include "game/monetisation/RatePrompt.h"
#include "game/settings/PopupSettingConsent.h"
#include "game/state/IAppOpenSource.h"
#include "game/state/IConsentStatus.h"

namespace game {

class AdsHost final : public IAdsHost,
                      public IAppOpenSource,
                      public IConsentStatus,
                      public IConsentOptions {
public:
    // The rating popup is on screen (interstitials and the MRec hold back meanwhile): the
    // rating prompt's own flag.
    static inline bool& ratingPopupShowing = RatePrompt::popupShowing;

    [[nodiscard]] bool ConsentInitialized() const override;
    [[nodiscard]] bool InitAds() const override;
    [[nodiscard]] bool LoadComplete() const override;
    [[nodiscard]] bool TutorialDone() const override;
    [[nodiscard]] bool RatingPopupShowing() const override { return ratingPopupShowing; }
    [[nodiscard]] bool AnalyticsReady() const override;
    [[nodiscard]] AdsSwitches ReadSwitches() const override;
    void ShowAdBreak(std::function<void()> action) override;

    // IAppOpenSource: the facade's app-open manager holds a loaded ad.
    [[nodiscard]] bool IsAdAvailable() const override;
    // IConsentStatus
    [[nodiscard]] bool IsInitialized() const override { return ConsentInitialized(); }
    // IConsentOptions: the settings popup's consent button.
    [[nodiscard]] bool RequireCmp() const override;
    void ShowPrivacyOptionsForm() override;
};

} // namespace game
