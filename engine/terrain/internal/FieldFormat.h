#pragma once
// How samples are stored: the field as int16 in units of band / 32767 (so +-32767 is the
// clamp at +-m_band metres; about 0.03 mm per unit with the default band), negative in
// solid ground; textures as packed 16-bit materials (Material.h).

#include <cstdint>

namespace engine::terrain::internal {

inline constexpr int kFieldMax = 32767;

enum class SignState : std::uint8_t {
    MIXED = 0,
    ALL_SOLID = 1,
    ALL_AIR = 2,
};

} // namespace engine::terrain::internal
