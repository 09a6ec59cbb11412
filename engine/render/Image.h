#pragma once
// Pixels read back from the screen (screenshots, rendering tests): RGBA8, rows from the top.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // The pixel at (x, y) counted from the top-left, as 0..1 sRGB values.
    [[nodiscard]] Vec4 At(int x, int y) const;
    // Mean colour of a rectangle (clamped to the image), 0..1 sRGB.
    [[nodiscard]] Vec4 Mean(int x0, int y0, int x1, int y1) const;
};

// Empty on success, else why the file could not be written.
[[nodiscard]] std::string SavePng(const Image& image, const std::string& path);
// Empty on success, else why the file could not be read.
[[nodiscard]] std::string LoadPng(const std::string& path, Image& out);

} // namespace engine
