/*
 * Reduces one 32-bit draw modulo the range's width; an empty range returns lo without advancing
 * the generator.
 */
#include "game/finds/RareMapGeneration.h"

namespace game {

int RareMapGeneration::WholeNumber(Pcg32& rng, int lo, int hiExclusive) {
    if (hiExclusive <= lo) {
        return lo;
    }
    const auto span = static_cast<std::uint32_t>(hiExclusive - lo);
    return lo + static_cast<int>(rng.NextU32() % span);
}

} // namespace game
