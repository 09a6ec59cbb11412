#pragma once
// The default reachability when nothing better is installed: always online through a local
// network. Right for a desktop that cannot tell, wrong for testing the offline paths (use
// ForcedNetworkStatus there).
#include "engine/services/INetworkStatus.h"

namespace engine {

class AlwaysReachableNetwork final : public INetworkStatus {
public:
    [[nodiscard]] NetworkReachability Reachability() const override {
        return NetworkReachability::VIA_LOCAL_AREA_NETWORK;
    }
};

} // namespace engine
