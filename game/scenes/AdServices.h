#pragma once
// The advertising of one run on the simulated networks: the mediation network, the mobile
// ads SDK for the app-open ad, the consent service, and the host through which the facade
// reads the game. Made by the window and the headless runner when ads are on; it must
// outlive the start-up scene's objects.
#include "engine/adnet/SimulatedAdNetwork.h"
#include "engine/adnet/SimulatedConsentService.h"
#include "engine/adnet/SimulatedMobileAds.h"
#include "game/scenes/AdNetworkData.h"
#include "game/state/AdsHost.h"

namespace engine {
class INetworkStatus;
class KeyValueStore;
class ServiceQueue;
} // namespace engine

namespace game {

struct GameSceneServices;
struct StartupSceneSettings;

class AdServices {
public:
    // `data.consent.region` decides whether the consent form is asked for.
    AdServices(engine::ServiceQueue& queue, const engine::INetworkStatus& network,
               engine::KeyValueStore& store, const AdNetworkData& data);
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    // Points the start-up scene at these services, and the settings popup at the consent.
    void Wire(StartupSceneSettings& settings);
    void Wire(GameSceneServices& services);

    [[nodiscard]] engine::adnet::SimulatedAdNetwork& network() { return _network; }
    [[nodiscard]] engine::adnet::SimulatedMobileAds& mobileAds() { return _mobileAds; }
    [[nodiscard]] engine::adnet::SimulatedConsentService& consent() { return _consent; }
    [[nodiscard]] AdsHost& host() { return _host; }

private:
    engine::adnet::SimulatedAdNetwork _network;
    engine::adnet::SimulatedMobileAds _mobileAds;
    engine::adnet::SimulatedConsentService _consent;
    AdsHost _host;
};

} // namespace game
