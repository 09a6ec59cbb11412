#include "engine/services/Services.h"

#include "engine/services/AlwaysReachableNetwork.h"

#include <cstdio>

namespace engine {

namespace {

// Reaching this is a start-up order mistake (or a test that does not care about analytics);
// the game keeps running.
class DroppingAnalytics final : public IAnalytics {
public:
    void LogEvent(std::string_view sink, std::string_view eventName,
                  std::span<const AnalyticsParam> /*params*/) override {
        if (!_told) {
            _told = true;
            // The precision arguments bound the output because a string_view need not end in a
            // zero byte.
            std::fprintf(stderr,
                         "orevein: analytics event \"%.*s\" (%.*s) was logged before any analytics "
                         "was installed; such events are dropped\n",
                         static_cast<int>(eventName.size()), eventName.data(),
                         static_cast<int>(sink.size()), sink.data());
        }
    }

private:
    bool _told = false;
};

IAnalytics* g_analytics = nullptr;
IRemoteConfig* g_remoteConfig = nullptr;
const INetworkStatus* g_network = nullptr;
IAppUpdate* g_appUpdate = nullptr;
ILocalNotifications* g_notifications = nullptr;

} // namespace

void Services::InstallAnalytics(IAnalytics* analytics) {
    g_analytics = analytics;
}

void Services::InstallRemoteConfig(IRemoteConfig* remoteConfig) {
    g_remoteConfig = remoteConfig;
}

void Services::InstallNetwork(const INetworkStatus* network) {
    g_network = network;
}

void Services::InstallAppUpdate(IAppUpdate* appUpdate) {
    g_appUpdate = appUpdate;
}

void Services::InstallNotifications(ILocalNotifications* notifications) {
    g_notifications = notifications;
}

ILocalNotifications* Services::Notifications() {
    return g_notifications;
}

IAppUpdate* Services::AppUpdate() {
    return g_appUpdate;
}

IAnalytics& Services::Analytics() {
    if (g_analytics != nullptr) {
        return *g_analytics;
    }
    // Built on the first call that needs it and kept until the program ends, so one _told flag
    // covers the whole run.
    static DroppingAnalytics fallback;
    return fallback;
}

bool Services::HasAnalytics() {
    return g_analytics != nullptr;
}

IRemoteConfig* Services::RemoteConfig() {
    return g_remoteConfig;
}

const INetworkStatus& Services::Network() {
    if (g_network != nullptr) {
        return *g_network;
    }
    static const AlwaysReachableNetwork fallback;
    return fallback;
}

// Uninstalls nothing: what was installed stays visible inside the scope until something replaces
// it.
Services::Scope::Scope()
    : _analytics(g_analytics), _remoteConfig(g_remoteConfig), _network(g_network),
      _appUpdate(g_appUpdate), _notifications(g_notifications) {}

Services::Scope::~Scope() {
    g_analytics = _analytics;
    g_remoteConfig = _remoteConfig;
    g_network = _network;
    g_appUpdate = _appUpdate;
    g_notifications = _notifications;
}

} // namespace engine
