#pragma once
// The local analytics stand-in: every event becomes one JSON object on its own line of a
// file in the data directory, flushed at once so that a test (or a person with `tail -f`)
// reads it while the game runs:
//
//   {"time":1767312000.125,"game_time":12.5,"sink":"firebase","event":"rw_keep_ores",
//    "params":[{"name":"placement","value":"rw_keep_ores"},{"name":"level","value":1}]}
//
// "time" is wall-clock seconds since 1970 (UTC), "game_time" the engine's scaled seconds
// since start. Parameters are an array, not an object, because their order is part of the
// event. Integers stay JSON integers, doubles are written with a fraction or exponent so a
// reader can tell 1 from 1.0; a non-finite double becomes null. Text that is not valid
// UTF-8 has the bad bytes replaced by U+FFFD rather than losing the event.
//
// The file is appended to across runs. When it cannot be opened or written, one message goes
// to the report hook (standard error by default) and the events are dropped; the game keeps
// going, and the file is tried again at the next event.
#include "engine/services/IAnalytics.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct JsonLinesAnalyticsSettings {
    // The file the events are appended to; the app passes <data dir>/analytics.jsonl.
    // Its folder must exist.
    std::filesystem::path m_path = "analytics.jsonl";
    // Where the single problem report goes. Empty: standard error.
    std::function<void(std::string_view message)> m_report;
};

class JsonLinesAnalytics final : public IAnalytics {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";

    explicit JsonLinesAnalytics(JsonLinesAnalyticsSettings settings);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void LogEvent(std::string_view sink, std::string_view eventName,
                  std::span<const AnalyticsParam> params) override;

    [[nodiscard]] const std::filesystem::path& path() const { return _settings.m_path; }
    // Events that reached the file in this run.
    [[nodiscard]] std::size_t eventsWritten() const { return _written; }
    // Events dropped because the file could not be opened or written.
    [[nodiscard]] std::size_t eventsDropped() const { return _dropped; }

private:
    void ReportOnce(const std::string& message);

    JsonLinesAnalyticsSettings _settings;
    std::FILE* _file = nullptr;
    std::string _line; // reused for every event
    std::size_t _written = 0;
    std::size_t _dropped = 0;
    bool _reported = false;
};

} // namespace engine
