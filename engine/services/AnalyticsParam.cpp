/*
 * Gives a parameter's value as text: a string is copied out of its view, and both number types go
 * through fmt's default formatting.
 */
#include "engine/services/AnalyticsParam.h"

#include <fmt/format.h>

namespace engine {

std::string AnalyticsValueText(const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string_view>(&value)) {
        return std::string(*text);
    }
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return fmt::format("{}", *number);
    }
    return fmt::format("{}", std::get<double>(value));
}

} // namespace engine
