#include "game/ores/Pcg32.h"

namespace game {

namespace {

constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
constexpr std::uint32_t STEPS = (1u << 24) - 1u;

} // namespace

Pcg32::Pcg32(std::uint64_t seed, std::uint64_t stream) : _inc((stream << 1u) | 1u) {
    // The reference seeding: step once, add the seed, step again.
    NextU32();
    _state += seed;
    NextU32();
}

std::uint32_t Pcg32::NextU32() {
    const std::uint64_t old = _state;
    _state = old * MULTIPLIER + _inc;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
}

float Pcg32::Range(float a, float b) {
    const double t = static_cast<double>(NextU32() >> 8u) / static_cast<double>(STEPS);
    // Kept as separate statements (and the module builds with -ffp-contract=off) so that no
    // compiler fuses these into a multiply-add, which would change the map on some machines.
    const double fromA = static_cast<double>(a) * (1.0 - t);
    const double fromB = static_cast<double>(b) * t;
    const double mixed = fromA + fromB;
    return static_cast<float>(mixed);
}

} // namespace game
