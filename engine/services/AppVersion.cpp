/*
 * Splits both version strings into lists of integers, then compares the lists from the left, so
 * the first differing part decides and "1.10" ranks above "1.9".
 */
#include "engine/services/AppVersion.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t MAX_PART_DIGITS = 9; // every part fits an int32

std::optional<std::vector<std::int32_t>> Parts(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<std::int32_t> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // A trailing dot ends up here too: for "1." the next start equals the text's length, where
        // substr still works and yields an empty part.
        if (part.empty() || part.size() > MAX_PART_DIGITS) {
            return std::nullopt;
        }
        std::int32_t value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            // Cannot overflow: nine digits reach at most 999,999,999, under the int32 limit of
            // 2,147,483,647.
            value = value * 10 + (c - '0');
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

} // namespace

std::optional<int> CompareVersions(std::string_view a, std::string_view b) {
    const auto left = Parts(a);
    const auto right = Parts(b);
    if (!left || !right) {
        return std::nullopt;
    }
    const std::size_t count = std::max(left->size(), right->size());
    for (std::size_t i = 0; i < count; ++i) {
        // Pads the shorter list: "1.4" against "1.4.1" compares 0 with 1 at index 2 and gives -1.
        const std::int32_t l = i < left->size() ? (*left)[i] : 0;
        const std::int32_t r = i < right->size() ? (*right)[i] : 0;
        if (l != r) {
            return l < r ? -1 : 1;
        }
    }
    return 0;
}

} // namespace engine
