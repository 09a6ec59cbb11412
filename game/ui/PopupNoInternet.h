#pragma once
// The no-connection popup the UI manager opens while the device is offline after loading.
// Its reconnect button tests the network now and then once a second of game time, five
// tests in all (at 0, 1, 2, 3 and 4 s): the popup closes at the first test that finds a
// network, and at 5 s the check gives up and offers the button again, the popup staying
// open. While the game is paused (time scale 0) the check stands still.
//
// The Wi-Fi button opens the system's network settings (a desktop has no Wi-Fi screen of
// its own to start, so it gets its network settings).
#include "engine/core/Routine.h"
#include "engine/platform/Device.h"
#include "game/ui/BasePopup.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace game {

class ButtonEffectLogic;

struct PopupNoInternetParts {
    PopupParts popup{};
    ButtonEffectLogic* btnReconnect = nullptr;
    engine::GameObject* btnWait = nullptr; // the waiting indicator shown during a check
    ButtonEffectLogic* btnWifi = nullptr;  // optional
};

class PopupNoInternet : public BasePopup {
public:
    static constexpr int RECONNECT_TESTS = 5;            // tests of one check
    static constexpr float TEST_INTERVAL_SECONDS = 1.0f; // game seconds between tests

    // How the network settings are opened. Empty (the default) asks the device.
    using SettingsOpener = std::function<engine::OpenResult()>;

    explicit PopupNoInternet(const PopupNoInternetParts& parts = {});

    ButtonEffectLogic* btnReconnect;
    engine::GameObject* btnWait;
    ButtonEffectLogic* btnWifi;
    SettingsOpener openSettings{};

    // Shows the popup with the reconnect button offered.
    void Show() override;
    // Hides the reconnect button, shows the waiting indicator and starts a check.
    void Reconnect();
    engine::OpenResult OpenWifi();

    // A check is running.
    [[nodiscard]] bool checking() const { return _checking; }

protected:
    void Awake() override;

private:
    engine::Routine ReconnectCheck();
    void OfferReconnect(bool offer);

    bool _checking = false;
    engine::RoutineHandle _check{};
};

} // namespace game
