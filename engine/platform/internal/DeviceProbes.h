#pragma once
// The pieces of Device that read the system, as plain functions for tests.
#include "engine/platform/Device.h"

#include <string>
#include <string_view>

namespace engine::internal {

// Reads /proc/net/route and /proc/net/ipv6_route text: a default route that is up, not a
// reject route and not on the loopback interface makes the internet reachable; a mobile data
// interface (wwan*, ppp*, rmnet*) counts as the carrier network.
NetworkReachability ReachabilityFromRoutes(std::string_view ipv4Routes,
                                           std::string_view ipv6Routes);

// Full path of an executable `name` in the colon-separated `pathList`, or "" when absent.
std::string FindOnPath(std::string_view name, std::string_view pathList);

// Empty when `url` may be opened, else the reason it may not.
std::string CheckOpenableUrl(std::string_view url);

} // namespace engine::internal
