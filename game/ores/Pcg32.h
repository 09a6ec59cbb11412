#pragma once
// The random source of the design-time generation: PCG32 (O'Neill's XSH-RR output on a
// 64-bit LCG). Written here rather than taken from <random> because the standard
// distributions differ between library implementations, and every build must produce the
// same ore map from the same seed.
#include <cstdint>

namespace game {

class Pcg32 {
public:
    // The stream picks one of 2^63 independent sequences; the default is ours, fixed.
    explicit Pcg32(std::uint64_t seed, std::uint64_t stream = 0x4f72657665696eULL);

    std::uint32_t NextU32();

    // Uniform in [a, b] with both ends reachable: 2^24 evenly spaced steps from a to b,
    // mixed in double precision and rounded once to float, so the result never leaves
    // [a, b] and is the same on every IEEE platform. Works with a > b too.
    float Range(float a, float b);

private:
    std::uint64_t _state = 0;
    std::uint64_t _inc = 1;
};

} // namespace game
