/*
 * Decides whether a run has ads and, if so, builds the ad services over the session's queue and
 * store. With ads off it returns before loading the ad data, so broken data cannot fail such a
 * run.
 */
#include "AdSetup.h"

#include "engine/services/Services.h"
#include "game/scenes/AdServices.h"
#include "game/scenes/GameSession.h"

namespace app {

AdSetup MakeAdSetup(const Options& options, bool simByDefault,
                    const std::filesystem::path& assetsDir, game::GameSession& session) {
    AdSetup setup;
    const bool sim = options.ads.empty() ? simByDefault : options.ads == "sim";
    if (!sim) {
        return setup;
    }
    auto data = game::AdNetworkData::Load(assetsDir, setup.error);
    if (!data) {
        setup.failed = true;
        return setup;
    }
    // Presence is tested, not value: a fill of 0 still overrides the designer rates.
    if (options.adsFill) {
        for (auto& format : data->network.formats) {
            format.fillRate = *options.adsFill;
        }
        data->mobileAds.fillRate = *options.adsFill;
    }
    // Whether consent applies is the player's region's (OREVEIN_CONSENT_REGION overrides).
    data->consent.region = engine::adnet::ConsentRegion();
    setup.services = std::make_unique<game::AdServices>(
        session.serviceQueue(), engine::Services::Network(), session.store(), *data);
    return setup;
}

} // namespace app
