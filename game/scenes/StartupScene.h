#pragma once
// The start-up scene, the first one of the run: the remote configuration's readiness check,
// the advertising facade and the start-up object InitGame with its loading screen (title,
// bar), its ad-break screen and its notice slots, all of which survive the load of the game
// scene. InitGame then loads `gameScene` under the loading screen.
//
//   runtime.scenes().LoadScene(StartupScene(GameSceneDefinition(data, services, &objects)));
#include "engine/core/SceneManager.h"

namespace engine {
class GameObject;
}
namespace engine::adnet {
class IConsentService;
class IMediationNetwork;
class IMobileAds;
} // namespace engine::adnet

namespace game {

class AdScreen;
class AdServices;
class AdsAdapter;
class CMPManager;
class ConsentPopup;
class FireBaseRemote;
class IAdsHost;
class IAppOpenSource;
class IConsentStatus;
class InitGame;

struct StartupSceneSettings {
    int noticeSlots = 3;
    int loadingSortOrder = 100; // the loading screen covers the HUD of the game scene
    int noticeSortOrder = 110;  // notices show over the loading and ad-break screens
    // Not owned; all null with ads off: the facade then never initialises and the start-up
    // wait shows no app-open ad.
    const IAppOpenSource* appOpen = nullptr;
    const IConsentStatus* consent = nullptr;
    IAdsHost* adsHost = nullptr;
    engine::adnet::IMediationNetwork* mediation = nullptr;
    engine::adnet::IMobileAds* mobileAds = nullptr;
    engine::adnet::IConsentService* consentService = nullptr; // none: the flow ends at once
    // With both: the ads and the consent form are drawn by the game's UI (a window); without,
    // the simulated networks play ads out by themselves and the form accepts at once.
    AdServices* adServices = nullptr;
    bool drawAds = false;
    int adSortOrder = 120; // over the loading screen and the notices
};

// What the builder made, filled in when the scene's step runs (the holder must outlive it).
struct StartupObjects {
    FireBaseRemote* remote = nullptr;
    AdsAdapter* ads = nullptr;
    CMPManager* consent = nullptr;
    AdScreen* adScreen = nullptr;         // drawn ads only
    ConsentPopup* consentPopup = nullptr; // drawn ads only
    InitGame* initGame = nullptr;
};

[[nodiscard]] engine::SceneDefinition StartupScene(engine::SceneDefinition gameScene,
                                                   const StartupSceneSettings& settings = {},
                                                   StartupObjects* made = nullptr);

} // namespace game
