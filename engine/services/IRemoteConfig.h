#pragma once
// The remote configuration service: switches and numbers the game reads from a server, so
// they can change without a new build.
//
// Values go through two sets: Fetch brings the server's values into a fetched set, Activate
// makes the fetched set the active one, and the getters read the active set only. Every
// answer (the dependency check, a fetch, an activation) reaches its callback on the main
// thread on a later frame, never inside the request.
//
// Like the real service, every value is text on the server; the getters read it as a
// boolean, a 64-bit integer or text. A key that is not in the active set reads as false, 0
// or empty.
#include "engine/services/RemoteConfigStatus.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class IRemoteConfig {
public:
    using DependencyCallback = std::function<void(DependencyStatus status)>;
    using FetchCallback = std::function<void(const FetchResult& result)>;
    // `activated`: false when there was nothing new to activate (already activated).
    using ActivateCallback = std::function<void(bool activated)>;

    virtual ~IRemoteConfig() = default;

    // Checks (and where it can, repairs) what the service needs on this device.
    virtual void CheckAndFixDependencies(DependencyCallback onDone) = 0;
    // Asks for the server's values. A cache expiration of 0 always asks the server; a longer
    // one answers from the last successful fetch when it is at most that many real seconds old.
    virtual void Fetch(double cacheExpirationSeconds, FetchCallback onDone) = 0;
    // PENDING while a fetch is on its way, else the status of the last one answered.
    [[nodiscard]] virtual FetchStatus LastFetchStatus() const = 0;
    virtual void Activate(ActivateCallback onDone) = 0;

    [[nodiscard]] virtual bool GetBoolean(std::string_view key) const = 0;
    [[nodiscard]] virtual std::int64_t GetInt64(std::string_view key) const = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key) const = 0;
    // Every key of the active values.
    [[nodiscard]] virtual std::set<std::string, std::less<>> ActiveKeys() const = 0;
};

} // namespace engine
