/*
 * Builds the simulated ad services on one queue and one network status, then lends scenes raw
 * pointers to its own members, so it must stay in place while they are used.
 */
#include "game/scenes/AdServices.h"

#include "game/scenes/GameScene.h"
#include "game/scenes/StartupScene.h"

namespace game {

AdServices::AdServices(engine::ServiceQueue& queue, const engine::INetworkStatus& network,
                       engine::KeyValueStore& store, const AdNetworkData& data)
    : _network(queue, network, data.network), _mobileAds(queue, network, data.mobileAds),
      _consent(queue, network, store, data.consent) {}

void AdServices::Wire(GameSceneServices& services) {
    services.consent = &_host;
}

void AdServices::Wire(StartupSceneSettings& settings) {
    // One host object fills all three of these slots.
    settings.adsHost = &_host;
    settings.appOpen = &_host;
    settings.consent = &_host;
    settings.mediation = &_network;
    settings.mobileAds = &_mobileAds;
    settings.consentService = &_consent;
    settings.adServices = this;
}

} // namespace game
