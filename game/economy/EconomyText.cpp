/*
 * Formats prices and stat values as the shop's text.
 */
#include "game/economy/EconomyText.h"

#include <cmath>
#include <fmt/format.h>

namespace game {

std::string PriceText(int price) {
    return fmt::format("{}$", price);
}

std::string FormatDecimal(float value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    std::string text = fmt::format("{:.2f}", static_cast<double>(value));
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0", so the sign goes
    // here.
    if (text == "-0") {
        text = "0";
    }
    return text;
}

} // namespace game
