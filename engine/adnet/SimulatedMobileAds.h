#pragma once
// The mobile ads SDK simulated on this machine, for the app-open ad: seeded fill and
// latency, an ad shown through the game's presenter (a full-screen ad that may be closed at
// once) or played out by itself without one, and a paid value in micro-units per
// impression. Main thread only; answers come through the ServiceQueue.
#include "engine/adnet/IAdPresenter.h"
#include "engine/adnet/IMobileAds.h"
#include "engine/adnet/internal/SeededRandom.h"

#include <cstdint>
#include <memory>

namespace engine {
class INetworkStatus;
class ServiceQueue;
} // namespace engine

namespace engine::adnet {

struct SimulatedMobileAdsSettings {
    std::uint64_t seed = 1;
    float initializeSeconds = 0.5f;     // real seconds
    float fillRate = 0.9f;              // 0..1
    float loadLatencyMinSeconds = 0.5f; // real seconds, drawn uniformly between the two
    float loadLatencyMaxSeconds = 2.0f;
    float lengthSeconds = 5.0f;      // real seconds an app-open ad stays up by itself
    std::int64_t valueMicros = 1500; // paid per impression, millionths of a dollar
    std::string adSourceName = "AdMob Network";
    std::string adSourceId = "5450213213286189855";
};

class SimulatedMobileAds final : public IMobileAds {
public:
    // The queue and the network status must outlive this object and every ad it loads.
    SimulatedMobileAds(ServiceQueue& queue, const INetworkStatus& network,
                       SimulatedMobileAdsSettings settings = {});
    ~SimulatedMobileAds() override;
    SimulatedMobileAds(const SimulatedMobileAds&) = delete;
    SimulatedMobileAds& operator=(const SimulatedMobileAds&) = delete;

    // Null: ads play out by themselves. The presenter must outlive its installation.
    void SetPresenter(IAdPresenter* presenter) { _presenter = presenter; }

    void Initialize(std::function<void()> onInitialized) override;
    void LoadAppOpenAd(
        const std::string& adUnitId,
        std::function<void(std::shared_ptr<IAppOpenAd> ad, std::optional<std::string> error)>
            onLoaded) override;

    [[nodiscard]] int Impressions() const { return _impressions; }

private:
    class Ad;

    ServiceQueue& _queue;
    const INetworkStatus& _network;
    SimulatedMobileAdsSettings _settings;
    IAdPresenter* _presenter = nullptr;
    internal::SeededRandom _random;
    bool _initialized = false;
    int _impressions = 0;
};

} // namespace engine::adnet
