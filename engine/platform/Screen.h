#pragma once
// The drawing surface the game sees: its size in drawable pixels (the size the renderer and
// the UI draw at, which on a high-DPI display is larger than the window's size in points)
// and its pixel density. The window keeps it up to date; headless runs set it themselves.

namespace engine {

class Screen {
public:
    static constexpr float DEFAULT_DPI = 96.0f; // when the system does not say

    [[nodiscard]] static int width() { return s_width; }
    [[nodiscard]] static int height() { return s_height; }
    // Dots per inch of the drawable; DEFAULT_DPI times the pixel scale when unknown.
    [[nodiscard]] static float dpi() { return s_dpi; }
    // Drawable pixels per window point (2 on a typical high-DPI laptop, 1 elsewhere).
    [[nodiscard]] static float pixelScale() { return s_pixelScale; }

    // The window backend and headless set-ups only.
    static void Set(int widthPixels, int heightPixels, float dpi, float pixelScale = 1.0f);

private:
    // Portrait phone proportions until a window says otherwise.
    static inline int s_width = 540;
    static inline int s_height = 960;
    static inline float s_dpi = DEFAULT_DPI;
    static inline float s_pixelScale = 1.0f;
};

} // namespace engine
