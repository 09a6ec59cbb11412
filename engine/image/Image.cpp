/*
 * Reads single pixels and mean colours from an RGBA8 image and converts it to and from PNG. Rows
 * are stored bottom first while the reading coordinates and PNG files count from the top, so At,
 * SavePng and LoadPng each flip rows. Mean goes through At and inherits its flip.
 */
#include "engine/image/Image.h"

#include <algorithm>
#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

// Coordinates outside the image read the nearest edge pixel. In a 10 by 4 image, (2, 0) maps to
// row 3 and byte (3 * 10 + 2) * 4 = 128.
Vec4 Image::At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    const int row = height - 1 - std::clamp(y, 0, height - 1);
    const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4u;
    return Vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]) / 255.0f;
}

Vec4 Image::Mean(int x0, int y0, int x1, int y1) const {
    // Clamped to width, not width - 1, because x1 and y1 are exclusive: Mean(0, 0, 2, 2) averages
    // four pixels. An empty or reversed rectangle gives all zeros.
    x0 = std::clamp(x0, 0, width);
    x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height);
    y1 = std::clamp(y1, 0, height);
    Vec4 sum(0.0f);
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            sum += At(x, y);
            ++n;
        }
    }
    return n > 0 ? sum / static_cast<float>(n) : Vec4(0.0f);
}

std::string SavePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u) {
        return "the image is empty or its pixel count does not match its size";
    }
    // The file's first row is the picture's top: start at the last row and step back.
    const int stride = image.width * 4;
    // For a 3 by 2 image the stride is 12: writing starts at byte 12 and steps back to byte 0.
    const std::uint8_t* top = image.pixels.data() + static_cast<std::size_t>(image.height - 1) *
                                                        static_cast<std::size_t>(stride);
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, top, -stride) == 0) {
        return "could not write " + path + " (is the folder there and writable?)";
    }
    return {};
}

std::string LoadPng(const std::string& path, Image& out) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb return RGBA whatever the file holds. On failure `out` is left
    // untouched.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        return path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
    }
    out.width = w;
    out.height = h;
    const std::size_t row = static_cast<std::size_t>(w) * 4u;
    out.pixels.resize(row * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) { // the file runs top first
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(h - 1 - y) * row,
                    data + static_cast<std::size_t>(y) * row, row);
    }
    stbi_image_free(data);
    return {};
}

} // namespace engine
