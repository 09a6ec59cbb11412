/*
 * Builds textures from CPU pixels, whose byte count is checked first, or around an existing GL
 * name, with both ways passing through the private constructor that takes a fresh id from one
 * atomic counter.
 */
#include "engine/ui/Texture.h"

#include <atomic>

#include <fmt/core.h>

namespace engine::ui {

namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height, TextureFormat format)
    : _width(width), _height(height), _format(format), _id(g_nextTextureId.fetch_add(1)) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format,
                                         std::vector<std::uint8_t> pixels, std::string* error) {
    const std::size_t bpp = format == TextureFormat::RGBA8 ? 4 : 1;
    if (width <= 0 || height <= 0) {
        if (error != nullptr) {
            *error = fmt::format("texture size {}x{} is not positive", width, height);
        }
        return nullptr;
    }
    // Widened before multiplying, since 40000 x 40000 x 4 does not fit in an int.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bpp;
    if (pixels.size() != expected) {
        if (error != nullptr) {
            *error = fmt::format("texture {}x{} needs {} bytes of pixels, got {}", width, height, expected,
                                 pixels.size());
        }
        return nullptr;
    }
    // `new` is needed because std::make_shared cannot reach the private constructor.
    std::shared_ptr<Texture> texture(new Texture(width, height, format));
    texture->_pixels = std::move(pixels);
    return texture;
}

std::shared_ptr<Texture> Texture::FromGlTexture(unsigned glName, int width, int height) {
    std::shared_ptr<Texture> texture(new Texture(width, height, TextureFormat::RGBA8));
    // `_pixels` stays empty and the size is not checked; a non-zero name is what makes
    // isExternal() true.
    texture->_glName = glName;
    return texture;
}

} // namespace engine::ui
