#pragma once
// The kinds of on-screen notice and the text colour each one shows in.
#include "engine/core/Math.h"

#include <optional>

namespace game {

// Stored as an int so that a kind from outside the known range can still be passed around
// (a notice of such a kind keeps the colour its slot had last).
enum class TypeNoti : int {
    REWARD = 0,  // green: money and pick-ups gained, a successful save
    NORMAL = 1,  // white
    WARNING = 2, // yellow: low battery, low health, a full bag
    ERROR = 3,   // red: not enough money, bad cheat input
    BLUE = 4,    // cyan: "+1 <ore>"
};

// The text colour of `kind`, or nothing for a value outside the table.
[[nodiscard]] std::optional<engine::Color> TypeNotiColor(TypeNoti kind);

} // namespace game
