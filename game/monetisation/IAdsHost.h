#pragma once
// What the advertising facade needs from the layers above it: whether consent and the
// start-up allow advertising, the start-up's flags, the tutorial, the rating popup, the
// persisted switches and the start-up object's ad-break screen. The start-up scene installs
// one; a facade without a host never initialises and answers as if nothing ever loads.
#include <functional>
#include <string>

namespace game {

// The advertising switches and capping times, as persisted from the remote configuration.
struct AdsSwitches {
    bool aoa_on_off = true;
    int aoa_capping_time = 10; // seconds between two app-open ads
    bool banner_on_off = true;
    bool mrec_banner_on_off = true;
    bool inter_on_off = true;
    int inter_capping_time = 50; // seconds between two interstitials
    int inter_break_time = 60;   // seconds of play before an automatic interstitial
    std::string open_ad_id;      // the app-open ad unit
};

class IAdsHost {
public:
    virtual ~IAdsHost() = default;

    [[nodiscard]] virtual bool ConsentInitialized() const = 0;
    [[nodiscard]] virtual bool InitAds() const = 0;
    [[nodiscard]] virtual bool LoadComplete() const = 0;
    [[nodiscard]] virtual bool TutorialDone() const = 0;
    [[nodiscard]] virtual bool RatingPopupShowing() const = 0;
    // The analytics service is known to run on this device.
    [[nodiscard]] virtual bool AnalyticsReady() const = 0;
    [[nodiscard]] virtual AdsSwitches ReadSwitches() const = 0;
    // Shows the ad-break screen and runs `action` 1.5 real seconds later.
    virtual void ShowAdBreak(std::function<void()> action) = 0;
};

} // namespace game
