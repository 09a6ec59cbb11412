#pragma once
// Colours as artists write them (sRGB hex) turned into the linear colours the renderer uses.
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

// 0xRRGGBB in sRGB to linear RGBA.
[[nodiscard]] Color Srgb(std::uint32_t rgb, float alpha = 1.0f);
[[nodiscard]] float SrgbToLinear(float c);
[[nodiscard]] float LinearToSrgb(float c);

} // namespace engine
