#pragma once
// An RGBA8 image for the GPU, in sRGB colour (the renderer reads it as linear). With layers
// > 1 it is an array of equal-sized images (the ground materials); pixels hold layer after
// layer. Uploaded when first used and after MarkChanged().
#include <cstdint>
#include <vector>

namespace engine {

enum class TextureFilter { NEAREST, LINEAR, TRILINEAR };
enum class TextureWrap { REPEAT, CLAMP };

class Texture {
public:
    Texture(int width, int height, int layers = 1);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] int layers() const { return _layers; }
    // width * height * layers * 4 bytes, rows from the top.
    std::vector<std::uint8_t> pixels;
    TextureFilter filter = TextureFilter::TRILINEAR;
    TextureWrap wrap = TextureWrap::REPEAT;
    bool srgb = true; // false for data (masks) that must not be linearised

    void SetPixel(int x, int y, int layer, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                  std::uint8_t a = 255);
    void MarkChanged() { ++_version; }
    [[nodiscard]] std::uint64_t id() const { return _id; }
    [[nodiscard]] std::uint64_t version() const { return _version; }

private:
    int _width;
    int _height;
    int _layers;
    std::uint64_t _id;
    std::uint64_t _version = 1;
};

} // namespace engine
