#pragma once
// The local remote-configuration stand-in: the "server" is a JSON document on disk, read
// again at every fetch that reaches it, so editing the file and fetching again shows the
// change. The document is one object of keys to booleans, numbers or text:
//
//   { "open_ad_on_off": true, "open_ad_capping_time": 10, "open_ad_id": "ca-app-pub-..." }
//
// Booleans become "true"/"false" and numbers their decimal text, as the real service keeps
// every value as text. Anything else (null, arrays, objects), a missing file or a malformed
// document makes the fetch fail with a message naming the file and what is wrong, and the
// values fetched before stay as they were.
//
// Answers come through the ServiceQueue after the simulated latency (real seconds; 0 still
// answers on the next frame). A fetch asked for while the network reports no reachability
// answers UNAVAILABLE. The settings may be changed between requests (a test that turns
// failures on): a request takes the latency, the failure switch and the reachability of the
// moment it is made; the document is read when the answer arrives.
#include "engine/services/INetworkStatus.h"
#include "engine/services/IRemoteConfig.h"
#include "engine/services/ServiceQueue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

struct JsonRemoteConfigSettings {
    // The document standing in for the server. Relative paths start at the working folder.
    std::filesystem::path m_documentPath = "data/remote_config.json";
    // Real seconds from a request to its answer (fetch and dependency check; activation is
    // local and answers on the next frame).
    float m_latencySeconds = 0.0f;
    // Every fetch that reaches the server fails, as with a server error.
    bool m_failFetches = false;
    // What the dependency check reports (UNAVAILABLE_MISSING plays a device without the
    // service's host app).
    DependencyStatus m_dependencyStatus = DependencyStatus::AVAILABLE;
    // Where problems with the document go (it is broken, a value cannot be read as asked).
    // Empty: standard error.
    std::function<void(std::string_view message)> m_report;
};

class JsonRemoteConfig final : public IRemoteConfig {
public:
    // The queue and the network status must outlive this object.
    JsonRemoteConfig(ServiceQueue& queue, const INetworkStatus& network,
                     JsonRemoteConfigSettings settings = {});
    // A document as a fetch reads it, from text (a downloaded copy): the values as text, or
    // the message and `values` left alone.
    [[nodiscard]] static std::string
    ParseDocument(std::string_view text, std::string_view source,
                  std::map<std::string, std::string, std::less<>>& values);
    // Answers still on their way are dropped: their callbacks never run.
    ~JsonRemoteConfig() override;
    JsonRemoteConfig(const JsonRemoteConfig&) = delete;
    JsonRemoteConfig& operator=(const JsonRemoteConfig&) = delete;

    [[nodiscard]] JsonRemoteConfigSettings& settings() { return _settings; }

    void CheckAndFixDependencies(DependencyCallback onDone) override;
    void Fetch(double cacheExpirationSeconds, FetchCallback onDone) override;
    [[nodiscard]] FetchStatus LastFetchStatus() const override;
    void Activate(ActivateCallback onDone) override;

    // A value that cannot be read as the asked type reads as false / 0 and is reported once
    // per key, naming the key and its text.
    [[nodiscard]] bool GetBoolean(std::string_view key) const override;
    [[nodiscard]] std::int64_t GetInt64(std::string_view key) const override;
    [[nodiscard]] std::string GetString(std::string_view key) const override;
    [[nodiscard]] std::set<std::string, std::less<>> ActiveKeys() const override;

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    FetchResult AnswerFetch(bool reachable, bool fail);
    [[nodiscard]] const std::string* Find(std::string_view key) const;
    void Report(const std::string& message) const;
    void ReportBadValue(std::string_view key, const std::string& text, const char* asked) const;

    ServiceQueue& _queue;
    const INetworkStatus& _network;
    JsonRemoteConfigSettings _settings;
    Values _fetched;
    Values _active;
    bool _fetchedWaiting = false; // fetched values not activated yet
    bool _everFetched = false;
    double _lastSuccessTime = 0.0; // real clock of the last successful fetch
    int _inFlight = 0;
    FetchStatus _lastStatus = FetchStatus::NO_FETCH_YET;
    mutable std::set<std::string, std::less<>> _reportedKeys;
};

} // namespace engine
