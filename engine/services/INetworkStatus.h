#pragma once
// Whether the device can reach the internet at the moment, as the phone reports it: not at
// all, through the mobile data network or through a local network (Wi-Fi, cable). Asked
// every frame by some callers, so an implementation answers from a cached value.
//
// The real desktop reachability lives in engine/platform; this module only has the
// interface and the stand-ins below (AlwaysReachableNetwork, ForcedNetworkStatus).
namespace engine {

enum class NetworkReachability { NOT_REACHABLE, VIA_CARRIER_DATA, VIA_LOCAL_AREA_NETWORK };

class INetworkStatus {
public:
    virtual ~INetworkStatus() = default;
    [[nodiscard]] virtual NetworkReachability Reachability() const = 0;
    [[nodiscard]] bool IsReachable() const {
        return Reachability() != NetworkReachability::NOT_REACHABLE;
    }
};

} // namespace engine
