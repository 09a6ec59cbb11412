#pragma once
// The start-up object. It lives for the whole run (it survives scene loads) and:
//  - fetches the remote configuration once the service is ready and stores its switches;
//  - loads the game scene in the background under the loading screen, letting it start as
//    soon as loading allows (progress 0.9);
//  - keeps the loading screen up for up to ten one-second ticks, in which, from the third
//    start on, an app-open advertisement is shown once one is ready; then completes the bar,
//    hides the screen (LoadComplete) and two seconds later shows or hides the banner;
//  - offers the ad-break screen and a ring of short translated notices to the whole game.
//
// One per run: a second start-up object destroys its own object when created.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/model/IStartupNotice.h"
#include "game/model/StartupFlags.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game {

class IAppOpenSource;
class IConsentStatus;

class InitGame : public engine::Behaviour, public IStartupNotice {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int WAIT_TICKS = 10; // one-second ticks of the app-open wait
    static constexpr float TICK_SECONDS = 1.0f;
    static constexpr float BAR_RUN_TARGET = 0.97f;    // where the bar heads during the wait
    static constexpr float BAR_FINISH_SECONDS = 3.0f; // the bar's last stretch to full
    static constexpr float BANNER_DELAY_SECONDS = 2.0f;
    static constexpr float NOTICE_SECONDS = 1.5f;          // real seconds a notice stays up
    static constexpr float AD_BREAK_ACTION_SECONDS = 1.5f; // real seconds
    static constexpr float AD_BREAK_HIDE_SECONDS = 2.0f;   // real seconds
    static constexpr int APP_OPEN_FROM_START =
        2; // completed start-ups before the first app-open ad

    static inline InitGame* Instance = nullptr;
    // These only ever turn true in a run (ResetRunFlags puts them back for a new one).
    static inline bool& LoadComplete =
        StartupFlags::loadComplete;           // the loading screen has been hidden
    static inline bool InitAds = false;       // advertising may initialise
    static inline bool config_loaded = false; // the remote configuration was applied

    // Designer parts, set by the start-up scene builder.
    engine::GameObject* loadingCanvas = nullptr; // the loading screen
    engine::GameObject* adBreak = nullptr;       // the ad-break screen
    engine::ui::Image* process = nullptr;        // the loading bar (fill amount 0..1)
    std::vector<engine::GameObject*> notifies;   // notice slots
    std::vector<engine::ui::Text*> txtNotifies;  // their labels, same order
    // The scene loaded under the loading screen.
    engine::SceneDefinition gameScene;
    // What the app-open wait asks; null reads as "not ready".
    const IAppOpenSource* appOpen = nullptr;
    const IConsentStatus* consent = nullptr;

    // Shows the ad-break screen, runs `action` 1.5 real seconds later and hides the screen
    // 2 real seconds after the call.
    void ShowAdBreak(std::function<void()> action);
    // Shows the translation of `s` in the next notice slot for 1.5 real seconds; dropped when
    // that slot still shows its previous notice.
    void Notify(std::string_view s) override;
    // Stores the active remote values (see the .cpp for the order) and sets config_loaded.
    void CheckConfig();

    static void ResetRunFlags();

    // For the bots and the tests.
    [[nodiscard]] const std::shared_ptr<engine::SceneLoadOperation>& gameSceneLoad() const {
        return _load;
    }
    [[nodiscard]] int ticks() const { return _counter; }
    [[nodiscard]] int notifyIndex() const { return _index; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RemoteConfigRoutine();
    engine::Routine StartupRoutine();
    engine::Routine LoadGameSceneRoutine();
    void OnFetched(bool succeeded);

    std::shared_ptr<engine::SceneLoadOperation> _load;
    engine::Tween _barTween;
    int _counter = 0;
    int _index = 0;
    bool _inert = false;
};

} // namespace game
