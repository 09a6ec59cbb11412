#pragma once
// A mobile ads SDK as the app-open ad manager drives it (the shape of Google AdMob):
// initialise, load an app-open ad for a unit, then show it once; the loaded ad reports its
// paid value, opening and closing. Answers and events run on the main thread, on later
// frames.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::adnet {

struct AdValue {
    std::int64_t m_valueMicros = 0; // the paid amount in millionths of the currency
    std::string m_currencyCode = "USD";
};

// Which network of the SDK's mediation served the ad.
struct AdResponseInfo {
    std::string m_adSourceName;
    std::string m_adSourceId;
};

struct AppOpenAdEvents {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpressionRecorded;
    std::function<void()> onClicked;
    std::function<void()> onFullScreenContentOpened;
    std::function<void()> onFullScreenContentClosed;
    std::function<void(const std::string& error)> onFullScreenContentFailed;
};

class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;

    [[nodiscard]] virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    // The ad is gone: no event of it runs after this.
    virtual void Destroy() = 0;
    [[nodiscard]] virtual AdResponseInfo ResponseInfo() const = 0;
    virtual void SetEvents(AppOpenAdEvents events) = 0;
};

class IMobileAds {
public:
    virtual ~IMobileAds() = default;

    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // `onLoaded` gets the ad, or none with the error's text.
    virtual void LoadAppOpenAd(
        const std::string& adUnitId,
        std::function<void(std::shared_ptr<IAppOpenAd> ad, std::optional<std::string> error)>
            onLoaded) = 0;
};

} // namespace engine::adnet
