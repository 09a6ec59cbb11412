#pragma once
// Static access to the outside services, for game code that logs an event or reads a remote
// switch from anywhere (like engine::Prefs for the store).
//
// The application makes the implementations at start and installs them; a test installs its
// own inside a Services::Scope, which puts back whatever was installed before when it ends.
// Nothing is owned here: an installed service must outlive its installation.
//
// Before anything is installed:
//  - Analytics() drops the events and says so once on standard error;
//  - RemoteConfig() is null, which callers treat as a device where the service cannot run;
//  - Network() is an AlwaysReachableNetwork;
//  - AppUpdate() and Notifications() are null (no store to ask, no notifications).
// Main thread only.
#include "engine/services/IAnalytics.h"
#include "engine/services/IAppUpdate.h"
#include "engine/services/ILocalNotifications.h"
#include "engine/services/INetworkStatus.h"
#include "engine/services/IRemoteConfig.h"

namespace engine {

class Services {
public:
    Services() = delete;

    // nullptr uninstalls.
    static void InstallAnalytics(IAnalytics* analytics);
    static void InstallRemoteConfig(IRemoteConfig* remoteConfig);
    static void InstallNetwork(const INetworkStatus* network);
    static void InstallAppUpdate(IAppUpdate* appUpdate);
    static void InstallNotifications(ILocalNotifications* notifications);

    [[nodiscard]] static IAnalytics& Analytics();
    [[nodiscard]] static bool HasAnalytics();
    [[nodiscard]] static IRemoteConfig* RemoteConfig();
    [[nodiscard]] static const INetworkStatus& Network();
    [[nodiscard]] static IAppUpdate* AppUpdate();
    [[nodiscard]] static ILocalNotifications* Notifications();

    // Remembers every installation and restores them when it ends.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        IAnalytics* _analytics;
        IRemoteConfig* _remoteConfig;
        const INetworkStatus* _network;
        IAppUpdate* _appUpdate;
        ILocalNotifications* _notifications;
    };
};

} // namespace engine
