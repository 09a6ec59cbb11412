#pragma once
// One named parameter of an analytics event: text, a 64-bit integer or a double.
//
// Parameters do not own their text: they are built in the call that logs the event and read
// before it returns, so logging copies nothing. A backend that keeps an event copies it.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using AnalyticsValue = std::variant<std::string_view, std::int64_t, double>;

struct AnalyticsParam {
    AnalyticsParam(std::string_view name, std::string_view text) : m_name(name), m_value(text) {}
    AnalyticsParam(std::string_view name, const char* text)
        : m_name(name), m_value(std::string_view(text)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) AnalyticsParam(std::string_view name, T number)
        : m_name(name), m_value(static_cast<std::int64_t>(number)) {}
    AnalyticsParam(std::string_view name, double number) : m_name(name), m_value(number) {}
    // No service takes booleans: send 1/0 or text, whichever the dashboard expects.
    AnalyticsParam(std::string_view name, bool) = delete;

    std::string_view m_name;
    AnalyticsValue m_value;
};

// The value as text the way the JSON stand-in and logs show it (for messages and tests).
[[nodiscard]] std::string AnalyticsValueText(const AnalyticsValue& value);

} // namespace engine
