#pragma once
// Collects what the code under test logs through spdlog's default logger, message text only,
// for the lifetime of the object; the previous logger comes back afterwards.
#include <memory>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sstream>
#include <string>

namespace testsupport {

class LogCapture {
public:
    LogCapture() : _previous(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(_out);
        sink->set_pattern("%v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }
    ~LogCapture() { spdlog::set_default_logger(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    [[nodiscard]] std::string text() const { return _out.str(); }
    void Clear() { _out.str({}); }

private:
    std::shared_ptr<spdlog::logger> _previous;
    std::ostringstream _out;
};

} // namespace testsupport
