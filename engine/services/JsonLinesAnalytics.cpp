/*
 * Writes each analytics event as one line of JSON to a file that is opened at the first event and
 * kept open between events. LogEvent builds the line in _line, opens the file if there is no
 * handle, then writes and flushes; the event counts as written only once the flush succeeds. A
 * failure drops that one event, and a failed write also closes the handle so that the next event
 * starts with a fresh open.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include "engine/core/Time.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

nlohmann::json ValueJson(const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string_view>(&value)) {
        return std::string(*text);
    }
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return *number;
    }
    const double number = std::get<double>(value);
    return std::isfinite(number) ? nlohmann::json(number) : nlohmann::json(nullptr);
}

double WallClockSeconds() {
    using namespace std::chrono;
    // Cut to whole milliseconds before dividing, so 1767312000125 ms becomes 1767312000.125.
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return static_cast<double>(now.count()) / 1000.0;
}

} // namespace

JsonLinesAnalytics::JsonLinesAnalytics(JsonLinesAnalyticsSettings settings)
    : _settings(std::move(settings)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (_file != nullptr) {
        std::fclose(_file);
    }
}

void JsonLinesAnalytics::ReportOnce(const std::string& message) {
    // The flag is never reset, so a later problem with another cause stays silent too; _dropped
    // still counts its events.
    if (_reported) {
        return;
    }
    _reported = true;
    if (_settings.m_report) {
        _settings.m_report(message);
    } else {
        std::fprintf(stderr, "orevein: %s\n", message.c_str());
    }
}

void JsonLinesAnalytics::LogEvent(std::string_view sink, std::string_view eventName,
                                  std::span<const AnalyticsParam> params) {
    nlohmann::json event;
    event["time"] = WallClockSeconds();
    event["game_time"] = Time::timeAsDouble();
    event["sink"] = std::string(sink);
    event["event"] = std::string(eventName);
    nlohmann::json list = nlohmann::json::array();
    for (const AnalyticsParam& param : params) {
        list.push_back({{"name", std::string(param.m_name)}, {"value", ValueJson(param.m_value)}});
    }
    event["params"] = std::move(list);
    // nlohmann sorts object keys; the fixed keys read fine in any order, the parameters keep
    // theirs in the array.
    _line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    _line.push_back('\n');

    if (_file == nullptr) {
        // "a+" writes at the end whatever the position, and unlike "a" it also allows the last
        // byte to be read back below.
        _file = std::fopen(_settings.m_path.c_str(), "a+");
        if (_file == nullptr) {
            ++_dropped;
            ReportOnce(fmt::format("analytics events cannot be written to {}: {}; they are dropped",
                                   _settings.m_path.string(), std::strerror(errno)));
            return;
        }
        // A line cut short (a killed run, a full disk) must not glue itself to the next one.
        if (std::fseek(_file, -1, SEEK_END) == 0 && std::fgetc(_file) != '\n') {
            // The newline goes in front of this event, leaving the cut-off piece on a line of its
            // own. In an empty file the seek to -1 fails, so nothing is added.
            _line.insert(_line.begin(), '\n');
        }
        // C requires a positioning call between a read and a write on the same stream.
        std::fseek(_file, 0, SEEK_END);
    }
    // fwrite may only fill the buffer, so a full disk can show up first in fflush.
    const bool ok = std::fwrite(_line.data(), 1, _line.size(), _file) == _line.size() &&
                    std::fflush(_file) == 0;
    if (!ok) {
        // Kept at once, since the calls that follow may change errno.
        const int error = errno;
        ++_dropped;
        ReportOnce(fmt::format("analytics events cannot be written to {}: {}; they are dropped",
                               _settings.m_path.string(), std::strerror(error)));
        // Reopen at the next event: a full disk may have room again.
        std::clearerr(_file);
        std::fclose(_file);
        _file = nullptr;
        return;
    }
    ++_written;
}

} // namespace engine
