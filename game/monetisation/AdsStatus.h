#pragma once
// The state of one advertisement format (app-open, banner, MRec, interstitial, rewarded),
// shared by the facade, the network adapter and the app-open manager. Service-layer names
// are lower case, as the ad network's own dashboards spell them.
namespace game {

enum class ads_status : int {
    loading = 0,
    loaded = 1,
    load_failed = 2,
    showing = 3,
    hide = 4,
    not_ready = 5,
};

} // namespace game
