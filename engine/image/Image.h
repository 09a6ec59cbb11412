#pragma once
// Pixels read back from the screen (screenshots, rendering tests) or loaded from a PNG file:
// RGBA8, rows bottom first like every Texture, so a read-back copies the framebuffer's rows
// as they are. PNG files keep their rows top first; SavePng and LoadPng turn them over, and
// nothing else does.
//
// A plain copyable value, unlike Texture (which drawers share and track by id): use
// Texture::Create(image.width, image.height, TextureFormat::RGBA8, image.pixels) to draw one.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes, bottom row first

    // The pixel at (x, y) counted from the top-left, as a picture is read, in 0..1 sRGB.
    [[nodiscard]] Vec4 At(int x, int y) const;
    // Mean colour of a rectangle (clamped to the image), y counted from the top; 0..1 sRGB.
    [[nodiscard]] Vec4 Mean(int x0, int y0, int x1, int y1) const;
};

// Empty on success, else why the file could not be written.
[[nodiscard]] std::string SavePng(const Image& image, const std::string& path);
// Empty on success, else why the file could not be read.
[[nodiscard]] std::string LoadPng(const std::string& path, Image& out);

} // namespace engine
