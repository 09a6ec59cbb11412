/*
 * Reads a saved status character back into its OreStatus, the reverse of OreStatusChar, rejecting
 * all others.
 */
#include "game/ores/OreStatus.h"

namespace game {

std::optional<OreStatus> OreStatusFromChar(char c) {
    switch (c) {
    case '0':
        return OreStatus::UNLOCKED;
    case '1':
        return OreStatus::COLLECTED;
    case '2':
        return OreStatus::LAUNCHED;
    default:
        return std::nullopt;
    }
}

} // namespace game
