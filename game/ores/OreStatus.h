#pragma once
// What became of one generated ore. Each unlocked chunk saves one character per ore, the
// status value as a decimal digit, so the values must never change.
#include <optional>

namespace game {

enum class OreStatus : int {
    UNLOCKED = 0,  // "0": still in the ground
    COLLECTED = 1, // "1": picked up; never spawned again
    LAUNCHED = 2,  // "2": knocked loose and not picked up; spawned loose again
};

constexpr char OreStatusChar(OreStatus status) {
    return static_cast<char>('0' + static_cast<int>(status));
}

// The status a saved character stands for; nothing for any other character.
std::optional<OreStatus> OreStatusFromChar(char c);

} // namespace game
