/*
 * Stores the surface size, clamped to at least 1x1, and replaces a density or scale that is not
 * positive.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

void Screen::Set(int widthPixels, int heightPixels, float dpi, float pixelScale) {
    s_width = std::max(1, widthPixels);
    s_height = std::max(1, heightPixels);
    s_dpi = dpi > 0.0f ? dpi : DEFAULT_DPI * std::max(pixelScale, 1.0f);
    s_pixelScale = pixelScale > 0.0f ? pixelScale : 1.0f;
}

} // namespace engine
