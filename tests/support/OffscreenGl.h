#pragma once
// A hidden SDL window's GL 3.3 context with a framebuffer object of a fixed size to draw
// into, for tests that call a drawer straight and read back what it drew.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace testsupport {

class OffscreenGl {
public:
    OffscreenGl(int width, int height) : _width(width), _height(height) {}
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // False with `why` where there is no display or no GL 3.3 (core, or ES 3.0 with `gles`).
    [[nodiscard]] bool Open(bool gles, std::string& why);
    // RGBA8 rows from the bottom, as GL reads them.
    [[nodiscard]] std::vector<std::uint8_t> Read() const;

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }

private:
    int _width;
    int _height;
    SDL_Window* _window = nullptr;
    void* _context = nullptr; // SDL_GLContext
    unsigned int _fbo = 0;
    unsigned int _color = 0;
};

} // namespace testsupport
