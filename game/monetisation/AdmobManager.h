#pragma once
// The app-open ad through the mobile ads SDK (engine::adnet::IMobileAds): initialise, keep
// one app-open ad loaded, show it when the facade asks, load the next when it closes, and
// report each paid impression. A failed load is not retried in the run.
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::adnet {
class IAppOpenAd;
class IMobileAds;
struct AdValue;
} // namespace engine::adnet

namespace game {

class AdmobManager : public engine::Behaviour {
public:
    static constexpr std::string_view APP_OPEN_FORMAT = "Open Ads";

    engine::adnet::IMobileAds* m_mobileAds = nullptr; // not owned; none: nothing ever loads
    std::string m_openAdId;                           // the persisted "open_ad_id"

    [[nodiscard]] bool IsAdsOpenAvailable() const { return _appOpenAd != nullptr; }

    void Init();
    void ShowAppOpenAd();
    void LoadAppOpenAd();
    void LoadAds() { LoadAppOpenAd(); }
    void LogRevenueAdMod(const engine::adnet::AdValue& adValue, std::string_view adSourceName,
                         std::string_view adSourceId, std::string_view format);

    // The paid amount in micro-units as the reports carry it: a single-precision product,
    // then widened.
    [[nodiscard]] static double RevenueOf(std::int64_t valueMicros);

protected:
    void OnDestroy() override;

private:
    void LogRevenueAppOpen(const engine::adnet::IAppOpenAd& ad,
                           const engine::adnet::AdValue& adValue);
    void Forget();

    std::string _adAppOpenUnitId;
    std::shared_ptr<engine::adnet::IAppOpenAd> _appOpenAd;
    bool _showing = false; // the game is paused for our ad
    // Lets a late SDK answer find out that the manager has gone.
    std::shared_ptr<AdmobManager*> _self = std::make_shared<AdmobManager*>(this);
};

} // namespace game
