#pragma once
// The four stats a dig tool has. A tool's bonus for a stat (from a power-up) is added to
// its base value wherever that stat is used: SIZE to the brush radius, SPEED to the swing
// speed, ENERGY to the battery cost of a dig, RANGE to the length of the dig ray.
#include <array>
#include <map>
#include <optional>
#include <string_view>

namespace game {

enum class StatEnum : int {
    SIZE = 0,
    SPEED = 1,
    ENERGY = 2,
    RANGE = 3,
};

inline constexpr std::array<StatEnum, 4> ALL_STATS{StatEnum::SIZE, StatEnum::SPEED,
                                                   StatEnum::ENERGY, StatEnum::RANGE};

// Stat -> value. A tool's own dictionaries always hold all four stats; a power-up's holds
// only the stats it changes.
using StatDict = std::map<StatEnum, float>;

// Every stat at 0.
[[nodiscard]] StatDict ZeroStatDict();
// "SIZE", "SPEED", "ENERGY", "RANGE"; "" for a value outside the enumeration.
[[nodiscard]] std::string_view StatName(StatEnum stat);
// The stat of that upper-case name, or nothing.
[[nodiscard]] std::optional<StatEnum> ParseStat(std::string_view name);

} // namespace game
