/*
 * Decides whether an update exists by comparing the installed version with a minimum read from the
 * remote configuration, then hands the update to a presenter. Both requests answer through the
 * queue, and RequestUpdateInfo builds its answer with CurrentInfo. The caller passes the info it
 * received back to StartImmediateUpdate, which relies on that copy and does not compare again.
 */
#include "engine/services/RemoteVersionAppUpdate.h"

#include "engine/services/AppVersion.h"
#include "engine/services/INetworkStatus.h"
#include "engine/services/IRemoteConfig.h"
#include "engine/services/ServiceQueue.h"

#include <utility>

namespace engine {

RemoteVersionAppUpdate::RemoteVersionAppUpdate(ServiceQueue& queue, const INetworkStatus& network,
                                               const IRemoteConfig* remote,
                                               RemoteVersionAppUpdateSettings settings)
    : _queue(queue), _network(network), _remote(remote), _settings(std::move(settings)) {}

RemoteVersionAppUpdate::~RemoteVersionAppUpdate() {
    // The queued information request uses `this`, so it must not outlive the object.
    _queue.CancelOwner(this);
}

AppUpdateInfo RemoteVersionAppUpdate::CurrentInfo() const {
    AppUpdateInfo info;
    info.m_installedVersion = _settings.m_installedVersion;
    info.m_availability = UpdateAvailability::NOT_AVAILABLE;
    if (_remote == nullptr) {
        return info;
    }
    info.m_requiredVersion = _remote->GetString(_settings.m_minVersionKey);
    // A minimum that is not a version publishes nothing: a typo must not lock players out.
    const auto order = CompareVersions(info.m_requiredVersion, info.m_installedVersion);
    // A minimum of 0.2.0 over an installed 0.1.0 is an update; an equal or lower minimum is not.
    if (order && *order > 0) {
        info.m_availability = UpdateAvailability::AVAILABLE;
    }
    return info;
}

void RemoteVersionAppUpdate::RequestUpdateInfo(InfoCallback onDone) {
    _queue.Post(this, _settings.m_latencySeconds, [this, onDone = std::move(onDone)] {
        AppUpdateInfoResult result;
        // Network and configuration are both read when the answer runs, so changes during the
        // delay count.
        if (!_network.IsReachable()) {
            result.m_error = "the store cannot be reached (no network)";
        } else {
            result.m_ok = true;
            result.m_info = CurrentInfo();
        }
        if (onDone) {
            onDone(result);
        }
    });
}

void RemoteVersionAppUpdate::StartImmediateUpdate(const AppUpdateInfo& info,
                                                  IAppUpdatePresenter* presenter,
                                                  UpdateCallback onDone) {
    // The info is copied, but the presenter is a raw pointer and must stay alive until this work
    // has run.
    _queue.Post(this, _settings.m_latencySeconds, [info, presenter, onDone = std::move(onDone)] {
        std::string error;
        if (info.m_availability != UpdateAvailability::AVAILABLE) {
            error = "no update is available";
        } else if (presenter == nullptr) {
            error = "nothing can show the update screen";
        } else {
            presenter->PresentImmediateUpdate(info);
        }
        if (onDone) {
            onDone(error.empty(), error);
        }
    });
}

} // namespace engine
