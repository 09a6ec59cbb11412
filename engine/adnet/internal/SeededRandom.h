#pragma once
// The simulated SDKs' one source of chance: SplitMix64, which gives the same numbers on every
// compiler and library (the standard distributions do not).
#include <cstdint>

namespace engine::adnet::internal {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : _state(seed) {}

    // Uniform in [0, 1).
    double Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }
    // Uniform in [low, high); `low` when the range is empty.
    float Between(float low, float high) {
        const double u = Next();
        return high > low ? low + static_cast<float>(u * (high - low)) : low;
    }

private:
    std::uint64_t _state;
};

} // namespace engine::adnet::internal
