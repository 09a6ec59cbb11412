#pragma once
// Pixels the GPU draws: a UI picture (icons, the glyph atlas) or a material's image (the
// ground set, particle sprites). Rows run bottom first, as OpenGL stores them: row 0 is the
// bottom of the picture, texture coordinate v = 0 reads it and v = 1 the top row, in the UI
// and in the 3D renderer alike. With layers > 1 it is an array of equal-sized images; the
// pixels hold layer after layer.
//
// Shared by whatever draws it. A drawer makes its GPU copy when it first meets the texture
// and again whenever `version` changes (call MarkChanged after writing the pixels); it may
// also be a texture that already lives on the GPU (a render target), which nobody uploads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat : std::uint8_t {
    RGBA8, // 4 bytes per pixel, not premultiplied
    R8,    // 1 byte per pixel: coverage (the glyph atlas)
};
enum class TextureFilter { NEAREST, LINEAR, TRILINEAR };
enum class TextureWrap { REPEAT, CLAMP };

class Texture {
public:
    // Every byte 255 (opaque white for RGBA8); sizes below 1 count as 1.
    explicit Texture(int width, int height, int layers = 1,
                     TextureFormat format = TextureFormat::RGBA8);
    // `pixels` holds width * height * (4 or 1) bytes, bottom row first. Null (and why in
    // `error`) when the sizes do not add up.
    [[nodiscard]] static std::shared_ptr<Texture> Create(int width, int height,
                                                         TextureFormat format,
                                                         std::vector<std::uint8_t> pixels,
                                                         std::string* error = nullptr);
    // A texture drawn from an existing GL texture name of the current context; not owned,
    // no CPU pixels.
    [[nodiscard]] static std::shared_ptr<Texture> FromGlTexture(unsigned glName, int width,
                                                                int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] int layers() const { return _layers; }
    [[nodiscard]] TextureFormat format() const { return _format; }
    [[nodiscard]] int bytesPerPixel() const { return _format == TextureFormat::RGBA8 ? 4 : 1; }
    // Never reused by another texture of the run.
    [[nodiscard]] std::uint64_t id() const { return _id; }
    [[nodiscard]] std::uint64_t version() const { return _version; }
    [[nodiscard]] unsigned glName() const { return _glName; }
    [[nodiscard]] bool isExternal() const { return _glName != 0; }

    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // For writers that change the pixels in place; call MarkChanged() afterwards.
    [[nodiscard]] std::vector<std::uint8_t>& mutablePixels() { return _pixels; }
    void MarkChanged() { ++_version; }
    // RGBA8 only; (x, y) counted from the bottom-left pixel. Outside the texture: nothing.
    void SetPixel(int x, int y, int layer, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                  std::uint8_t a = 255);

    // How the 3D renderer samples it. The UI draws every texture linear, clamped and with
    // its bytes as they are.
    TextureFilter filter = TextureFilter::TRILINEAR;
    TextureWrap wrap = TextureWrap::REPEAT;
    bool srgb = true; // false for data (masks) that must not be linearised

private:
    struct NoPixels {};
    Texture(NoPixels, int width, int height, TextureFormat format);

    int _width;
    int _height;
    int _layers = 1;
    TextureFormat _format;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    unsigned _glName = 0;
    std::vector<std::uint8_t> _pixels;
};

} // namespace engine
