/*
 * Serves configuration values from a JSON document in two stages. A fetch parses the document into
 * _fetched, and nothing the getters return changes until Activate copies that map to _active.
 * Values are held as text in both maps, so GetBoolean and GetInt64 interpret them at each call and
 * report text they cannot read. Requests only post work to the queue, which later runs it, updates
 * the shared state and then calls the caller back. A caller therefore fetches, waits for the
 * answer, activates, and reads once the activation has answered.
 */
#include "engine/services/JsonRemoteConfig.h"

#include "engine/core/Time.h"
#include "engine/data/DataReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fmt/format.h>

namespace engine {

namespace {

std::string Lowered(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Reads the document into `values`; on failure returns the message and leaves them alone.
std::string ReadDocument(data::DataReader& r, const data::Json& document,
                         std::map<std::string, std::string, std::less<>>& values) {
    if (!r.Object(document, "")) {
        return r.error();
    }
    // Filling a separate map keeps a bad value halfway through from leaving a partial result. It
    // also replaces the old map instead of merging, so a key removed from the document disappears.
    std::map<std::string, std::string, std::less<>> read;
    for (const auto& [key, value] : document.items()) {
        if (value.is_boolean()) {
            read[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            // The JSON text of the number is kept: 10 becomes "10", but 10.0 becomes "10.0", which
            // GetInt64 later refuses.
            read[key] = value.dump();
        } else if (value.is_string()) {
            read[key] = value.get<std::string>();
        } else {
            r.Expected(value, data::DataReader::Path("", key), "a boolean, a number or a string");
            return r.error();
        }
    }
    values = std::move(read);
    return {};
}

std::string ReadDocument(const std::filesystem::path& path,
                         std::map<std::string, std::string, std::less<>>& values) {
    data::DataReader r(fmt::format("remote configuration {}", path.string()));
    data::Json document;
    if (!r.Load(path, document)) {
        return r.error();
    }
    return ReadDocument(r, document, values);
}

} // namespace

std::string
JsonRemoteConfig::ParseDocument(std::string_view text, std::string_view source,
                                std::map<std::string, std::string, std::less<>>& values) {
    // The source only labels error messages. No object state is touched, and an empty return
    // string means success.
    data::DataReader r(fmt::format("remote configuration {}", source));
    data::Json document;
    if (!r.Parse(text, document)) {
        return r.error();
    }
    return ReadDocument(r, document, values);
}

JsonRemoteConfig::JsonRemoteConfig(ServiceQueue& queue, const INetworkStatus& network,
                                   JsonRemoteConfigSettings settings)
    : _queue(queue), _network(network), _settings(std::move(settings)) {}

JsonRemoteConfig::~JsonRemoteConfig() {
    // Queued lambdas hold a raw `this`, so they must be gone before the members are.
    _queue.CancelOwner(this);
}

void JsonRemoteConfig::CheckAndFixDependencies(DependencyCallback onDone) {
    const DependencyStatus status = _settings.m_dependencyStatus;
    // The status is copied now, so changing the settings afterwards does not alter this answer.
    _queue.Post(this, _settings.m_latencySeconds, [status, onDone = std::move(onDone)] {
        if (onDone) {
            onDone(status);
        }
    });
}

void JsonRemoteConfig::Fetch(double cacheExpirationSeconds, FetchCallback onDone) {
    // Reachability and the failure switch are those of the moment of asking.
    const bool reachable = _network.IsReachable();
    const bool fail = _settings.m_failFetches;
    // With an expiration of 3600, a success at 100 s and a request at 3000 s, the age of 2900 s is
    // within the limit and the cache answers. Zero or a negative expiration goes to the document.
    // The choice is made at the request, so a second fetch asked for before the first success
    // arrives does not count as cached.
    const bool fromCache =
        cacheExpirationSeconds > 0.0 && _everFetched &&
        Time::unscaledTimeAsDouble() - _lastSuccessTime <= cacheExpirationSeconds;
    // A counter rather than a flag, because requests can overlap: LastFetchStatus stays PENDING
    // until the last one has answered. The lambda lowers it before calling onDone, so the callback
    // can already see the final status.
    ++_inFlight;
    // The cache is on the device: it answers on the next frame, without the network.
    const float delay = fromCache ? 0.0f : _settings.m_latencySeconds;
    _queue.Post(this, delay, [this, reachable, fail, fromCache, onDone = std::move(onDone)] {
        --_inFlight;
        FetchResult result;
        // A cached answer leaves _fetchedWaiting and _lastSuccessTime alone: it neither extends
        // the cache period nor gives Activate anything new.
        if (fromCache) {
            result.m_status = FetchStatus::SUCCESS;
            _lastStatus = result.m_status;
        } else {
            result = AnswerFetch(reachable, fail);
        }
        if (onDone) {
            onDone(result);
        }
    });
}

// Runs when a fetch that is not served from the cache comes due. An unreachable network takes
// precedence over the failure switch, and neither case opens the document. Failures leave
// _everFetched and _lastSuccessTime as they were, so an earlier success can still satisfy a cached
// fetch.
FetchResult JsonRemoteConfig::AnswerFetch(bool reachable, bool fail) {
    FetchResult result;
    if (!reachable) {
        result.m_status = FetchStatus::UNAVAILABLE;
        result.m_message = "remote configuration: the network is not reachable";
    } else if (fail) {
        result.m_status = FetchStatus::FAILURE;
        result.m_message = "remote configuration: the server answered with an error (simulated)";
    } else {
        result.m_message = ReadDocument(_settings.m_documentPath, _fetched);
        if (result.m_message.empty()) {
            result.m_status = FetchStatus::SUCCESS;
            _fetchedWaiting = true;
            _everFetched = true;
            _lastSuccessTime = Time::unscaledTimeAsDouble();
        } else {
            result.m_status = FetchStatus::FAILURE;
            // A broken document is a designer's mistake: say so even if the caller ignores it.
            Report(result.m_message);
        }
    }
    _lastStatus = result.m_status;
    return result;
}

FetchStatus JsonRemoteConfig::LastFetchStatus() const {
    return _inFlight > 0 ? FetchStatus::PENDING : _lastStatus;
}

void JsonRemoteConfig::Activate(ActivateCallback onDone) {
    _queue.Post(this, 0.0f, [this, onDone = std::move(onDone)] {
        // False means nothing new was waiting, not an error. An activation that runs before a
        // slower fetch has answered does not pick up that fetch's values.
        const bool activated = _fetchedWaiting;
        if (activated) {
            _active = _fetched;
            _fetchedWaiting = false;
        }
        if (onDone) {
            onDone(activated);
        }
    });
}

// The pointer refers into _active and must not be kept across an activation, which replaces the
// map's contents.
const std::string* JsonRemoteConfig::Find(std::string_view key) const {
    const auto it = _active.find(key);
    return it == _active.end() ? nullptr : &it->second;
}

void JsonRemoteConfig::Report(const std::string& message) const {
    if (_settings.m_report) {
        _settings.m_report(message);
    } else {
        std::fprintf(stderr, "orevein: %s\n", message.c_str());
    }
}

void JsonRemoteConfig::ReportBadValue(std::string_view key, const std::string& text,
                                      const char* asked) const {
    // insert().second is true only the first time a key is seen. The set is shared by both typed
    // getters and survives activation, so one key gives one report however often it is read.
    if (_reportedKeys.insert(std::string(key)).second) {
        Report(fmt::format("remote configuration {}: the value of \"{}\" is \"{}\", not {}",
                           _settings.m_documentPath.string(), key, text, asked));
    }
}

bool JsonRemoteConfig::GetBoolean(std::string_view key) const {
    const std::string* text = Find(key);
    if (text == nullptr) {
        return false;
    }
    // Matching ignores case, so "Yes" is true. A JSON number 1 arrives as "1" and is true too,
    // while 2 matches neither list, is reported and reads as false.
    const std::string word = Lowered(*text);
    for (const char* yes : {"true", "1", "yes", "y", "on", "t"}) {
        if (word == yes) {
            return true;
        }
    }
    for (const char* no : {"false", "0", "no", "n", "off", "f", ""}) {
        if (word == no) {
            return false;
        }
    }
    ReportBadValue(key, *text, "a boolean");
    return false;
}

std::int64_t JsonRemoteConfig::GetInt64(std::string_view key) const {
    const std::string* text = Find(key);
    if (text == nullptr) {
        return 0;
    }
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, error] = std::from_chars(text->data(), end, value);
    // The whole text must be consumed: "10" gives 10, but for "10.5" parsing stops at the dot, ptr
    // differs from end and the result is 0. Values outside the 64-bit range set error and are
    // refused as well.
    if (error != std::errc() || ptr != end || text->empty()) {
        ReportBadValue(key, *text, "a whole number");
        return 0;
    }
    return value;
}

std::string JsonRemoteConfig::GetString(std::string_view key) const {
    const std::string* text = Find(key);
    return text == nullptr ? std::string() : *text;
}

std::set<std::string, std::less<>> JsonRemoteConfig::ActiveKeys() const {
    std::set<std::string, std::less<>> keys;
    for (const auto& entry : _active) {
        keys.insert(entry.first);
    }
    return keys;
}

} // namespace engine
