#pragma once
// A picture the UI draws: CPU pixels that the GL drawer uploads (again whenever `version`
// changes), or a texture that already lives on the GPU (a render target of the renderer).
// Shared by every image that shows it; the drawer forgets its GPU copy once the last
// owner lets go.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

enum class TextureFormat : std::uint8_t {
    RGBA8, // 4 bytes per pixel, not premultiplied
    R8,    // 1 byte per pixel: coverage (the glyph atlas)
};

class Texture {
public:
    // `pixels` holds width * height * (4 or 1) bytes, rows bottom to top (GL order).
    // Returns null (and says why in `error`) when the sizes do not add up.
    [[nodiscard]] static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format,
                                                         std::vector<std::uint8_t> pixels,
                                                         std::string* error = nullptr);
    // A texture drawn from an existing GL texture name of the current context; not owned.
    [[nodiscard]] static std::shared_ptr<Texture> FromGlTexture(unsigned glName, int width, int height);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] TextureFormat format() const { return _format; }
    // Never reused by another texture of the run.
    [[nodiscard]] std::uint64_t id() const { return _id; }
    [[nodiscard]] std::uint64_t version() const { return _version; }
    [[nodiscard]] unsigned glName() const { return _glName; }
    [[nodiscard]] bool isExternal() const { return _glName != 0; }

    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // For writers that change the pixels in place; call MarkChanged() afterwards.
    [[nodiscard]] std::vector<std::uint8_t>& mutablePixels() { return _pixels; }
    void MarkChanged() { ++_version; }

    [[nodiscard]] int bytesPerPixel() const { return _format == TextureFormat::RGBA8 ? 4 : 1; }

private:
    Texture(int width, int height, TextureFormat format);

    int _width;
    int _height;
    TextureFormat _format;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    unsigned _glName = 0;
    std::vector<std::uint8_t> _pixels;
};

} // namespace engine::ui
