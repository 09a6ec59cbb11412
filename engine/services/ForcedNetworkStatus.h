#pragma once
// Reachability set by hand, for tests of the offline paths: starts online
// (local network) until told otherwise. Changes are seen by the next question.
#include "engine/services/INetworkStatus.h"

namespace engine {

class ForcedNetworkStatus final : public INetworkStatus {
public:
    explicit ForcedNetworkStatus(
        NetworkReachability reachability = NetworkReachability::VIA_LOCAL_AREA_NETWORK)
        : _reachability(reachability) {}

    [[nodiscard]] NetworkReachability Reachability() const override { return _reachability; }
    void SetReachability(NetworkReachability reachability) { _reachability = reachability; }
    void SetOffline(bool offline) {
        _reachability = offline ? NetworkReachability::NOT_REACHABLE
                                : NetworkReachability::VIA_LOCAL_AREA_NETWORK;
    }

private:
    NetworkReachability _reachability;
};

} // namespace engine
