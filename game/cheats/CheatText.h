#pragma once
// Reading an amount typed into a developer field.
#include <optional>
#include <string_view>

namespace game {

// A whole number with an optional sign and white space around it ("  -100 ", "+5"); nothing
// for anything else, an empty text or a number beyond 32 bits.
[[nodiscard]] std::optional<int> ParseWholeNumber(std::string_view text);

} // namespace game
