/*
 * Gives a test a real GL context without showing a window. Open must succeed before drawing or
 * Read: it leaves the new context current and its framebuffer bound, and both rely on that
 * binding. When a step fails, what was already made stays in the members, and the destructor
 * releases it.
 */
#include "support/OffscreenGl.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace testsupport {

bool OffscreenGl::Open(bool gles, std::string& why) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    // The window only carries the context; drawing goes to the framebuffer object.
    _window = SDL_CreateWindow("offscreen", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (_window == nullptr) {
        why = std::string("window: ") + SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        why = std::string("GL context: ") + SDL_GetError();
        return false;
    }
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        why = "framebuffer incomplete";
        return false;
    }
    glViewport(0, 0, _width, _height);
    return true;
}

// The GL names go first because deleting them needs the context, and the context goes before the
// window it was made for.
OffscreenGl::~OffscreenGl() {
    if (_context != nullptr) {
        glDeleteFramebuffers(1, &_fbo);
        glDeleteRenderbuffers(1, &_color);
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    SDL_Quit(); // all of SDL, so that its D-Bus connection goes too
}

std::vector<std::uint8_t> OffscreenGl::Read() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(_width) *
                                     static_cast<std::size_t>(_height) * 4);
    // Rows must be packed tightly to fit the buffer: under an alignment of 8, a 3-pixel row of 12
    // bytes would take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace testsupport
