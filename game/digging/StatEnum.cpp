/*
 * Fills, names and parses stats. ZeroStatDict and ParseStat both walk ALL_STATS, so a new stat
 * must be added there and to the switch in StatName.
 */
#include "game/digging/StatEnum.h"

namespace game {

StatDict ZeroStatDict() {
    StatDict dict;
    for (StatEnum s : ALL_STATS) {
        dict[s] = 0.0f;
    }
    return dict;
}

std::string_view StatName(StatEnum stat) {
    switch (stat) {
    case StatEnum::SIZE:
        return "SIZE";
    case StatEnum::SPEED:
        return "SPEED";
    case StatEnum::ENERGY:
        return "ENERGY";
    case StatEnum::RANGE:
        return "RANGE";
    }
    return "";
}

// Compares against StatName, so both directions share one spelling; the match is exact and "size"
// finds nothing.
std::optional<StatEnum> ParseStat(std::string_view name) {
    for (StatEnum s : ALL_STATS) {
        if (StatName(s) == name) {
            return s;
        }
    }
    return std::nullopt;
}

} // namespace game
