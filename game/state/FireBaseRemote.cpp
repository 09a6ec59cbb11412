#include "game/state/FireBaseRemote.h"

#include "engine/services/Services.h"

#include <cstdio>
#include <string>

namespace game {

void FireBaseRemote::Awake() {
    if (!engine::Services::Network().IsReachable() || initialized) {
        return;
    }
    engine::IRemoteConfig* remote = engine::Services::RemoteConfig();
    if (remote == nullptr) {
        return; // no client on this device: the flag never rises, as with missing dependencies
    }
    // The flag is class-wide and the answer needs nothing of this object: no handle to keep.
    remote->CheckAndFixDependencies([](engine::DependencyStatus status) {
        if (status == engine::DependencyStatus::AVAILABLE) {
            initialized = true;
        } else {
            const std::string_view statusName = engine::DependencyStatusName(status);
            std::fprintf(stderr, "Could not resolve all Firebase dependencies: %.*s\n",
                         static_cast<int>(statusName.size()), statusName.data());
        }
    });
}

} // namespace game
