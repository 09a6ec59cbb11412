/*
 * Stretches, sets and reads the flag string by index; reading past its end gives closed.
 */
#include "game/caves/ChestFlags.h"

#include <cstddef>

namespace game {

std::string ChestFlags::Fit(std::string_view stored, int count) {
    // The marker goes first, or its five letters would stay as chest characters.
    if (stored == EMPTY) {
        stored = {};
    }
    std::string flags(stored);
    if (count > 0 && flags.size() < static_cast<std::size_t>(count)) {
        flags.append(static_cast<std::size_t>(count) - flags.size(), CLOSED);
    }
    return flags;
}

void ChestFlags::MarkOpened(std::string& flags, int index) {
    if (index < 0) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    if (flags.size() <= i) {
        // For index 4, "01" gets 4 + 1 - 2 = 3 zeros, then becomes "01001".
        flags.append(i + 1 - flags.size(), CLOSED);
    }
    flags[i] = OPENED;
}

bool ChestFlags::IsOpened(std::string_view flags, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() &&
           flags[static_cast<std::size_t>(index)] == OPENED;
}

} // namespace game
