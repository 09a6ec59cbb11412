#pragma once
// Whole-number sums and products that stop at the ends of int instead of overflowing: money,
// sale totals and counters can reach the limit from a damaged save or a long game, and a
// wrapped value would turn a sale into a loss.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

[[nodiscard]] constexpr int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

[[nodiscard]] constexpr int SaturatingMul(int a, int b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b; // |a * b| < 2^62
    return static_cast<int>(std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace game
