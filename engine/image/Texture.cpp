/*
 * Builds textures from a blank fill, from supplied bytes or around an existing GL name. All three
 * go through the private constructor, which fixes size, format and a fresh id. The destructor
 * hands that id to the release list, so GPU copies can be freed later.
 */
#include "engine/image/Texture.h"

#include "engine/image/internal/TextureReleases.h"

#include <algorithm>
#include <atomic>
#include <fmt/core.h>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}

// Allocates no pixels, so Create can move its buffer in and FromGlTexture can stay without one.
Texture::Texture(NoPixels, int width, int height, TextureFormat format)
    : _width(std::max(1, width)), _height(std::max(1, height)), _format(format),
      _id(g_nextTextureId.fetch_add(1)) {}

Texture::Texture(int width, int height, int layers, TextureFormat format)
    : Texture(NoPixels{}, width, height, format) {
    _layers = std::max(1, layers);
    // Uses the clamped members, not the raw arguments: 2 by 2 with 3 layers in RGBA8 gives 48
    // bytes.
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) *
                       static_cast<std::size_t>(_layers) *
                       static_cast<std::size_t>(bytesPerPixel()),
                   255);
}

Texture::~Texture() {
    internal::ReleaseTexture(_id);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format,
                                         std::vector<std::uint8_t> pixels, std::string* error) {
    // Checked before the casts below, where a negative int would turn into a huge size_t.
    if (width <= 0 || height <= 0) {
        if (error != nullptr) {
            *error = fmt::format("texture size {}x{} is not positive", width, height);
        }
        return nullptr;
    }
    const std::size_t bpp = format == TextureFormat::RGBA8 ? 4 : 1;
    const std::size_t expected =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bpp;
    // The match must be exact: 3 by 2 needs 24 bytes as RGBA8 and 6 as R8.
    if (pixels.size() != expected) {
        if (error != nullptr) {
            *error = fmt::format("texture {}x{} needs {} bytes of pixels, got {}", width, height,
                                 expected, pixels.size());
        }
        return nullptr;
    }
    // Plain new, because std::make_shared cannot reach the private constructor.
    std::shared_ptr<Texture> texture(new Texture(NoPixels{}, width, height, format));
    texture->_pixels = std::move(pixels);
    return texture;
}

std::shared_ptr<Texture> Texture::FromGlTexture(unsigned glName, int width, int height) {
    std::shared_ptr<Texture> texture(new Texture(NoPixels{}, width, height, TextureFormat::RGBA8));
    texture->_glName = glName;
    return texture;
}

void Texture::SetPixel(int x, int y, int layer, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       std::uint8_t a) {
    // The empty check covers textures made by FromGlTexture, which have a size but no bytes to
    // write.
    if (_format != TextureFormat::RGBA8 || x < 0 || y < 0 || layer < 0 || x >= _width ||
        y >= _height || layer >= _layers || _pixels.empty()) {
        return;
    }
    // In a 4 by 4 texture, layer 1, x 3, y 2 gives ((1 * 4 + 2) * 4 + 3) * 4 = 108. The version is
    // not raised here, so one MarkChanged can follow many writes.
    const std::size_t i = ((static_cast<std::size_t>(layer) * static_cast<std::size_t>(_height) +
                            static_cast<std::size_t>(y)) *
                               static_cast<std::size_t>(_width) +
                           static_cast<std::size_t>(x)) *
                          4u;
    _pixels[i] = r;
    _pixels[i + 1] = g;
    _pixels[i + 2] = b;
    _pixels[i + 3] = a;
}

} // namespace engine
