#pragma once
// Helpers shared by the service and monetisation tests: a temporary folder, reading a JSON
// lines file back, and an analytics backend that keeps what it is given.
#include "engine/services/IAnalytics.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace servicestest {

using TempDir = testsupport::TempDir;

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Every line of the file parsed; a line that is not JSON fails the test.
inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            ADD_FAILURE() << "blank line in " << path;
            continue;
        }
        try {
            lines.push_back(nlohmann::json::parse(line));
        } catch (const std::exception& error) {
            ADD_FAILURE() << "not JSON: " << line << " (" << error.what() << ")";
        }
    }
    return lines;
}

// One kept parameter: its name and value as owned copies.
struct KeptParam {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
    bool operator==(const KeptParam&) const = default;
};

struct KeptEvent {
    std::string sink;
    std::string name;
    std::vector<KeptParam> params;
};

class RecordingAnalytics final : public engine::IAnalytics {
public:
    void LogEvent(std::string_view sink, std::string_view eventName,
                  std::span<const engine::AnalyticsParam> params) override {
        KeptEvent event{std::string(sink), std::string(eventName), {}};
        for (const auto& param : params) {
            KeptParam kept{std::string(param.m_name), {}};
            if (const auto* text = std::get_if<std::string_view>(&param.m_value)) {
                kept.value = std::string(*text);
            } else if (const auto* number = std::get_if<std::int64_t>(&param.m_value)) {
                kept.value = *number;
            } else {
                kept.value = std::get<double>(param.m_value);
            }
            event.params.push_back(std::move(kept));
        }
        events.push_back(std::move(event));
    }
    std::vector<KeptEvent> events;
};

} // namespace servicestest
