#pragma once
// Services of the device the game runs on: network reachability, the accelerometer, opening
// a web page and opening the system's network settings.
#include "engine/core/Math.h"
#include "engine/services/INetworkStatus.h"

#include <string>
#include <string_view>

namespace engine {

// What became of a request to open something outside the game.
struct OpenResult {
    bool opened = false;
    std::string message; // why not, when not; which program, when opened
};

// The device's own reachability behind the services' interface (what the game is handed).
class DeviceNetworkStatus final : public INetworkStatus {
public:
    [[nodiscard]] NetworkReachability Reachability() const override;
};

class Device {
public:
    // From the system's routing tables: reachable when a default route leaves through a
    // working interface (a mobile data interface counts as VIA_CARRIER_DATA). Re-read at most every
    // two seconds; cheap to ask every frame.
    [[nodiscard]] static NetworkReachability internetReachability();
    // Forces NOT_REACHABLE (tests, the offline setting). Also on when the environment has
    // OREVEIN_FORCE_OFFLINE=1.
    static void SetForceOffline(bool offline);
    [[nodiscard]] static bool forceOffline();
    // Forgets the cached answer so the next call reads the system again.
    static void RefreshReachability();

    // The device's acceleration in g (1 = 9.81 m/s^2) along its own axes. A desktop has no
    // accelerometer and reads zero unless a test or bot simulates one.
    [[nodiscard]] static Vec3 acceleration();
    static void SetSimulatedAcceleration(const Vec3& g);

    // Opens an http, https or mailto address in the desktop's browser or mail program
    // (through xdg-open). Refuses other schemes and malformed addresses with a message.
    [[nodiscard]] static OpenResult OpenURL(std::string_view url);
    // Opens the desktop's network settings (GNOME, NetworkManager's editor or KDE, the first
    // found); says so when this desktop has none of them.
    [[nodiscard]] static OpenResult OpenNetworkSettings();
};

} // namespace engine
