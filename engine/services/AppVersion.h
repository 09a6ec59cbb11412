#pragma once
// Versions written as dot-separated whole numbers ("1.4.2"); a missing part counts as 0, so
// "1.4" equals "1.4.0".
#include <optional>
#include <string_view>

namespace engine {

// Negative when a < b, 0 when equal, positive when a > b; nothing when either is not a
// version (empty, a part that is not digits, an empty part, a part beyond 9 digits).
[[nodiscard]] std::optional<int> CompareVersions(std::string_view a, std::string_view b);

} // namespace engine
