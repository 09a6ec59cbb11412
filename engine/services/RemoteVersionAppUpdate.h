#pragma once
// The in-app update service's stand-in: a newer version is "published" when the remote
// configuration's minimum version (the key m_minVersionKey of its active values) is above
// the version of this build. The update screen is the presenter the game hands over; with
// none, starting an update fails. Offline, the information request fails as the store's does.
//
// Answers go through the ServiceQueue after m_latencySeconds of real time.
#include "engine/services/IAppUpdate.h"

#include <string>

namespace engine {

class INetworkStatus;
class IRemoteConfig;
class ServiceQueue;

struct RemoteVersionAppUpdateSettings {
    std::string m_installedVersion;              // this build's version ("0.1.0")
    std::string m_minVersionKey = "min_version"; // remote configuration key
    float m_latencySeconds = 0.3f;               // real seconds before each answer
};

class RemoteVersionAppUpdate final : public IAppUpdate {
public:
    // `remote` may be null (no remote configuration on this device: never an update). All
    // three must outlive this object.
    RemoteVersionAppUpdate(ServiceQueue& queue, const INetworkStatus& network,
                           const IRemoteConfig* remote, RemoteVersionAppUpdateSettings settings);
    ~RemoteVersionAppUpdate() override;
    RemoteVersionAppUpdate(const RemoteVersionAppUpdate&) = delete;
    RemoteVersionAppUpdate& operator=(const RemoteVersionAppUpdate&) = delete;

    void RequestUpdateInfo(InfoCallback onDone) override;
    void StartImmediateUpdate(const AppUpdateInfo& info, IAppUpdatePresenter* presenter,
                              UpdateCallback onDone) override;

    // What the store would answer now (no network, no latency): for tests and the report.
    [[nodiscard]] AppUpdateInfo CurrentInfo() const;

private:
    ServiceQueue& _queue;
    const INetworkStatus& _network;
    const IRemoteConfig* _remote;
    RemoteVersionAppUpdateSettings _settings;
};

} // namespace engine
