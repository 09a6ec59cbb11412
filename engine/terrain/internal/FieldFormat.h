#pragma once
// How samples are stored: the field as int16 in units of band / 32767 (so +-32767 is the
// clamp at +-m_band metres; about 0.03 mm per unit with the default band), negative in
// solid ground; textures as packed 16-bit materials (Material.h).

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::terrain::internal {

inline constexpr int FIELD_MAX = 32767;

// Round to nearest (ties to even), inlined: std::lrint is a library call unless errno
// handling is switched off, and edits round once per sample.
inline int RoundToInt(float x) {
#if defined(__SSE2__)
    return _mm_cvtss_si32(_mm_set_ss(x));
#else
    return static_cast<int>(std::lrint(x));
#endif
}

enum class SignState : std::uint8_t {
    MIXED = 0,
    ALL_SOLID = 1,
    ALL_AIR = 2,
};

} // namespace engine::terrain::internal
