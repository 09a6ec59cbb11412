/*
 * Converts colour channels between sRGB and linear light with the standard piecewise curve.
 */
#include "engine/render/ColorUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float c) {
    // Values above 1 saturate.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

Color Srgb(std::uint32_t rgb, float alpha) {
    // 0xFF8000 gives red 1, green about 0.216 and blue 0; alpha is not converted.
    auto channel = [rgb](int shift) {
        return SrgbToLinear(static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f);
    };
    return {channel(16), channel(8), channel(0), alpha};
}

} // namespace engine
