#pragma once
// The fixed number formats of the shop rows (not translated).
#include <string>

namespace game {

// A price: the plain integer followed by "$" ("150$").
[[nodiscard]] std::string PriceText(int price);
// A stat value for a description: at most two decimals, trailing zeros dropped, "." as the
// decimal point ("24.9", "7", "0.35"). Rounding to hundredths hides float noise such as
// 7.0000005 from 0.35 x 20.
[[nodiscard]] std::string FormatDecimal(float value);

} // namespace game
