/*
 * Holds a texture's pixels on the CPU side, together with the id under which its GPU copy is
 * released.
 */
#include "engine/render/Texture.h"

#include "engine/render/internal/GpuReleases.h"

#include <algorithm>

namespace engine {

// Sizes below 1 become 1, so the buffer is never empty; it starts opaque white. pixels is
// initialised before _width, so it must clamp the arguments itself.
Texture::Texture(int width, int height, int layers)
    : pixels(static_cast<std::size_t>(std::max(1, width)) *
                 static_cast<std::size_t>(std::max(1, height)) *
                 static_cast<std::size_t>(std::max(1, layers)) * 4u,
             255),
      _width(std::max(1, width)), _height(std::max(1, height)), _layers(std::max(1, layers)),
      _id(internal::NextResourceId()) {}

Texture::~Texture() {
    internal::ReleaseTexture(_id);
}

// Ignores positions outside the image and leaves the version alone, so call MarkChanged after a
// batch of writes.
void Texture::SetPixel(int x, int y, int layer, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       std::uint8_t a) {
    if (x < 0 || y < 0 || layer < 0 || x >= _width || y >= _height || layer >= _layers) {
        return;
    }
    // In a 4 by 4 texture, (1, 2) of layer 1 starts at byte ((1 * 4 + 2) * 4 + 1) * 4 = 100.
    const std::size_t i = ((static_cast<std::size_t>(layer) * static_cast<std::size_t>(_height) +
                            static_cast<std::size_t>(y)) *
                               static_cast<std::size_t>(_width) +
                           static_cast<std::size_t>(x)) *
                          4u;
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = a;
}

} // namespace engine
