#pragma once
// A mediation network simulated on this machine, behind the interface a real SDK's adapter
// uses. Every draw (latency, fill, which network fills, display failures) comes from one
// seeded generator in the order the requests are made, so the same requests give the same
// run. Answers arrive through the ServiceQueue on a later frame, after real-time latency; a
// load made while the device is offline fails NO_NETWORK. Shown ads are handed to the
// presenter the game installs (or played out by themselves, watched, without one).
//
// Main thread only. Answers still on their way when the network is destroyed are dropped.
#include "engine/adnet/IAdPresenter.h"
#include "engine/adnet/IMediationNetwork.h"
#include "engine/adnet/SimulatedAdNetworkSettings.h"
#include "engine/adnet/internal/SeededRandom.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class INetworkStatus;
class ServiceQueue;
} // namespace engine

namespace engine::adnet {

class SimulatedAdNetwork final : public IMediationNetwork {
public:
    // The queue and the network status must outlive this object.
    SimulatedAdNetwork(ServiceQueue& queue, const INetworkStatus& network,
                       SimulatedAdNetworkSettings settings = {});
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    // Null: ads play out by themselves. The presenter must outlive its installation.
    void SetPresenter(IAdPresenter* presenter) { _presenter = presenter; }
    [[nodiscard]] SimulatedAdNetworkSettings& settings() { return _settings; }

    void SetHasUserConsent(bool consent) override { _hasConsent = consent; }
    void SetDoNotSell(bool doNotSell) override { _doNotSell = doNotSell; }
    void Initialize(std::function<void()> onInitialized) override;
    [[nodiscard]] bool IsInitialized() const override { return _initialized; }
    void SetListener(AdFormat format, MediationListener listener) override;
    void Load(AdFormat format, std::string_view adUnitId) override;
    [[nodiscard]] bool IsReady(AdFormat format, std::string_view adUnitId) const override;
    void Show(AdFormat format, std::string_view adUnitId) override;
    void CreateSlot(AdFormat format, std::string_view adUnitId, AdPosition position) override;
    void ShowSlot(AdFormat format, std::string_view adUnitId) override;
    void HideSlot(AdFormat format, std::string_view adUnitId) override;

    [[nodiscard]] bool hasUserConsent() const { return _hasConsent; }
    [[nodiscard]] bool doNotSell() const { return _doNotSell; }
    // Impressions made (full-screen ads displayed, banner and MRec ads shown) and what they
    // paid, for reports.
    [[nodiscard]] int Impressions(AdFormat format) const;
    [[nodiscard]] double Revenue() const { return _revenue; }

private:
    struct Slot {
        bool loading = false;
        bool ready = false;
        bool created = false;   // banner and MRec
        bool shown = false;     // banner and MRec
        bool impressed = false; // the held banner or MRec ad has been paid for
        AdPosition position = AdPosition::BOTTOM_CENTER;
        MediationAdInfo ad;
    };
    using SlotKey = std::pair<AdFormat, std::string>;

    Slot& SlotOf(AdFormat format, std::string_view adUnitId);
    const MediationListener& ListenerOf(AdFormat format) const;
    void Answer(float delaySeconds, std::function<void()> work);
    void RequestLoad(AdFormat format, const std::string& adUnitId);
    void Impression(const MediationAdInfo& ad);
    void PresentFullScreen(AdFormat format, const MediationAdInfo& ad);
    void Closed(AdFormat format, const MediationAdInfo& ad, AdViewing viewing);

    ServiceQueue& _queue;
    const INetworkStatus& _network;
    SimulatedAdNetworkSettings _settings;
    IAdPresenter* _presenter = nullptr;
    internal::SeededRandom _random;
    bool _hasConsent = false;
    bool _doNotSell = false;
    bool _initializing = false;
    bool _initialized = false;
    std::array<MediationListener, AD_FORMAT_COUNT> _listeners{};
    std::map<SlotKey, Slot> _slots;
    std::array<int, AD_FORMAT_COUNT> _impressions{};
    double _revenue = 0.0;
    // Lets a presenter's late close find out that the network has gone.
    std::shared_ptr<SimulatedAdNetwork*> _self;
};

} // namespace engine::adnet
