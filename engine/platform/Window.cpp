/*
 * Opens an SDL window with an OpenGL context, feeds SDL's events to the input system and publishes
 * the drawable's size. Create sets up SDL, the context attributes, the window and the context in
 * that order, and hands back a Window only when the context meets the minimum version. UpdateSize
 * caches sizes at creation and after a size change; the getters and the mouse and touch
 * conversions read that cache, and Screen receives the same numbers. PollEvents first applies the
 * input system's cursor and text requests, then drains SDL's queue, turning input into InputEvents
 * and reporting quit, resize and pause through its result.
 */
#include "engine/platform/Window.h"

#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/internal/GlApi.h"
#include "engine/platform/internal/SdlKeys.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <spdlog/spdlog.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {

// Create makes this only after SDL's video system has started, so its destructor can always undo
// that start.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
    bool vsync = false;
    bool paused = false;
    // This and textInput hold the mode last passed to SDL. PollEvents compares them with the input
    // system's requests and calls SDL only on a difference.
    bool relativeMouse = false;
    bool textInput = false;
    std::string description;
    // Sizes as of the last UpdateSize, in pixels (drawable) and window points. Their ratio is the
    // pixel scale used for mouse input.
    int drawableW = 0;
    int drawableH = 0;
    int pointsW = 0;
    int pointsH = 0;
    float dpi = Screen::DEFAULT_DPI;

    // The context goes before the window it was made for, and the video system last. The null
    // checks let a half-built Impl from a failed Create clean up the same way.
    ~Impl() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Refreshes the cached sizes and density and passes them to Screen. A window 800 points wide
    // with a 1600-pixel drawable has scale 2; if the system gives no density, dpi becomes 96 * 2 =
    // 192.
    void UpdateSize() {
        SDL_GetWindowSize(window, &pointsW, &pointsH);
        SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
        const float scale =
            pointsW > 0 ? static_cast<float>(drawableW) / static_cast<float>(pointsW) : 1.0f;
        float ddpi = 0.0f;
        // SDL returns a negative index on failure; the first display is asked instead.
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.0f) {
            ddpi = Screen::DEFAULT_DPI * scale;
        }
        dpi = ddpi;
        Screen::Set(drawableW, drawableH, dpi, scale);
    }

    // Window points (origin top-left) to drawable pixels (origin bottom-left).
    Vec2 ToPixels(float x, float y) const {
        // With 800x600 points over 1600x1200 pixels, the point (100, 50) becomes (200, 1200 - 100)
        // = (200, 1100). A zero size in points, which would divide by zero, counts as scale 1.
        const float sx =
            pointsW > 0 ? static_cast<float>(drawableW) / static_cast<float>(pointsW) : 1.0f;
        const float sy =
            pointsH > 0 ? static_cast<float>(drawableH) / static_cast<float>(pointsH) : 1.0f;
        return {x * sx, static_cast<float>(drawableH) - y * sy};
    }
    // Motion has no origin, so only the scale and the direction of y change: at scale 2, (3, 4)
    // becomes (6, -8), where positive y means up.
    Vec2 ScaleDelta(float dx, float dy) const {
        const float sx =
            pointsW > 0 ? static_cast<float>(drawableW) / static_cast<float>(pointsW) : 1.0f;
        const float sy =
            pointsH > 0 ? static_cast<float>(drawableH) / static_cast<float>(pointsH) : 1.0f;
        return {dx * sx, -dy * sy};
    }
};

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
Window::~Window() = default;

// Returns null and fills error on failure. Once impl exists, an early return releases through its
// destructor whatever has been made so far.
std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    // Touch screens send touches; the mouse does not pretend to be a finger at this level
    // (the input system does that itself, only while no real finger is down).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL also makes mouse events out of touches. They carry SDL_TOUCH_MOUSEID, and PollEvents
    // drops them so that a finger is not counted twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // Keeps SDL from asking an X11 window manager to switch off compositing for this window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL could not start its video system: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
#if defined(__EMSCRIPTEN__)
    const bool openGlEs = true; // WebGL 2 is GLES 3.0
#else
    const bool openGlEs = settings.openGlEs;
#endif
    impl->gles = openGlEs;
    // Attributes are global to SDL and are read when the window and context are created. Clear
    // leftovers from an earlier window first, and set new ones before tryCreate runs.
    SDL_GL_ResetAttributes();
    if (openGlEs) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= settings.resizable ? static_cast<Uint32>(SDL_WINDOW_RESIZABLE) : 0u;
    flags |= settings.highDpi ? static_cast<Uint32>(SDL_WINDOW_ALLOW_HIGHDPI) : 0u;
    flags |= static_cast<Uint32>(settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);

#if defined(__EMSCRIPTEN__)
    // The page lays the canvas out; the window takes its size in CSS pixels.
    const int width = std::max(64, EM_ASM_INT({ return Module.canvas.clientWidth; }));
    const int height = std::max(64, EM_ASM_INT({ return Module.canvas.clientHeight; }));
#else
    // Zero, negative or tiny sizes are raised to 64.
    const int width = std::max(64, settings.width);
    const int height = std::max(64, settings.height);
#endif
    // The sample count belongs to the window's pixel format, so another count needs a new window,
    // not just a new context. On failure impl->window is null again and nothing leaks into the
    // next try.
    auto tryCreate = [&](int samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        // A negative x or y centres the window on that axis; 0 is a real position.
        impl->window = SDL_CreateWindow(
            settings.title.c_str(), settings.x >= 0 ? settings.x : SDL_WINDOWPOS_CENTERED,
            settings.y >= 0 ? settings.y : SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (impl->window == nullptr) {
            return false;
        }
        impl->context = SDL_GL_CreateContext(impl->window);
        if (impl->context == nullptr) {
            SDL_DestroyWindow(impl->window);
            impl->window = nullptr;
            return false;
        }
        return true;
    };
    // Asking for 4 samples tries 4, then 0. Asking for 0 or less tries once, since a second try
    // would be identical. The error text comes from the last attempt.
    if (!tryCreate(std::max(0, settings.msaaSamples)) &&
        !(settings.msaaSamples > 0 && tryCreate(0))) {
        error = std::string("no window with an ") +
                (openGlEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context could be made: " + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Needs the context to be current. The version is major * 10 + minor, so 33 means 3.3 and is
    // printed from 33 / 10 and 33 % 10.
    const int version = gl::Version();
    if (version < (openGlEs ? 30 : 33)) {
        error = "the OpenGL driver offers version " + std::to_string(version / 10) + "." +
                std::to_string(version % 10) + ", below the " + (openGlEs ? "ES 3.0" : "3.3") +
                " the game needs";
        return nullptr;
    }
    impl->description = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) +
                        ", " + reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // SDL may switch text input on when video starts. Stopping it matches textInput's initial
    // false; otherwise PollEvents would see no difference and leave it on.
    SDL_StopTextInput();
    impl->UpdateSize();
    // impl is empty after this move; the code below must go through window.
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    window->SetVsync(settings.vsync);
    spdlog::info("window {}x{} points, {}x{} pixels, {} dpi; {}", window->width(), window->height(),
                 window->drawableWidth(), window->drawableHeight(), window->dpi(),
                 window->glDescription());
    return window;
}

int Window::drawableWidth() const {
    return _impl->drawableW;
}
int Window::drawableHeight() const {
    return _impl->drawableH;
}
int Window::width() const {
    return _impl->pointsW;
}
int Window::height() const {
    return _impl->pointsH;
}
float Window::dpi() const {
    return _impl->dpi;
}
bool Window::vsync() const {
    return _impl->vsync;
}
bool Window::isGles() const {
    return _impl->gles;
}
bool Window::paused() const {
    return _impl->paused;
}
const std::string& Window::glDescription() const {
    return _impl->description;
}

// 0 means unknown: either the query failed or SDL itself has no rate for the mode. Callers must
// not divide by it unchecked.
int Window::refreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_impl->window, &mode) == 0) {
        return mode.refresh_rate;
    }
    return 0;
}

// When turning on, the result says whether the driver accepted either mode; if it refused both,
// vsync() reads false too.
bool Window::SetVsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        _impl->vsync = false;
        return true;
    }
    // Adaptive vsync first (a late frame tears instead of waiting a whole refresh), then plain.
    _impl->vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return _impl->vsync;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_impl->window);
}

// Call this before GL work or SetVsync if another context was made current on this thread.
void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(_impl->window, _impl->context);
}

// input may be null: events are still drained, and window changes still reported, but input is
// dropped. Events are only queued here; they reach the frame's state at the input system's next
// BeginFrame.
WindowEvents Window::PollEvents(InputSystem* input) {
    WindowEvents out;
    Impl& w = *_impl;
    if (input != nullptr) {
        // Done before the loop because mouse events below read relativeMouse to decide whether
        // their position counts.
        if (input->cursorLocked() != w.relativeMouse) {
            w.relativeMouse = input->cursorLocked();
            SDL_SetRelativeMouseMode(w.relativeMouse ? SDL_TRUE : SDL_FALSE);
        }
        if (input->textInputActive() != w.textInput) {
            w.textInput = input->textInputActive();
            w.textInput ? SDL_StartTextInput() : SDL_StopTextInput();
        }
    }
    auto queue = [input](const InputEvent& e) {
        if (input != nullptr) {
            input->Queue(e);
        }
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev) != 0) {
        // A fresh event for each pass, so no field carries over from the one before.
        InputEvent e;
        switch (ev.type) {
        case SDL_QUIT:
            out.quitRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND: {
            const bool paused = ev.type == SDL_APP_WILLENTERBACKGROUND;
            // Minimizing and going to the background share one flag, so a second notice of the
            // same state reports nothing. A pause and resume within one poll leave pauseChanged
            // set although paused() is back to its old value.
            if (paused != w.paused) {
                w.paused = paused;
                out.pauseChanged = true;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Updated at once, so pointer and touch events later in this same poll convert
                // with the new size.
                w.UpdateSize();
                out.resized = true;
                break;
#if defined(__EMSCRIPTEN__)
            // A page that is hidden (another tab, the phone's home screen) is paused.
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_SHOWN:
#endif
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: {
                const bool paused = ev.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                    ev.window.event == SDL_WINDOWEVENT_HIDDEN;
                if (paused != w.paused) {
                    w.paused = paused;
                    out.pauseChanged = true;
                }
                break;
            }
            case SDL_WINDOWEVENT_FOCUS_LOST:
                e.type = InputEvent::Type::FOCUS_LOST;
                queue(e);
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system's auto-repeat is dropped: a held key gives one KEY_DOWN.
            if (ev.key.repeat != 0) {
                break;
            }
            e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KEY_DOWN : InputEvent::Type::KEY_UP;
            // Scancodes name physical positions, as KeyCode does; keysym.sym would follow the
            // player's layout. Keys that map to NONE are ignored.
            e.key = internal::KeyFromScancode(ev.key.keysym.scancode);
            if (e.key != KeyCode::NONE) {
                queue(e);
            }
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            e.type = InputEvent::Type::MOUSE_MOVE;
            // In relative mode the pointer is locked and its coordinates mean nothing, so only
            // delta is to be used.
            e.hasPosition = !w.relativeMouse;
            e.position =
                w.ToPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            e.delta = w.ScaleDelta(static_cast<float>(ev.motion.xrel),
                                   static_cast<float>(ev.motion.yrel));
            queue(e);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MOUSE_BUTTON_DOWN
                                                    : InputEvent::Type::MOUSE_BUTTON_UP;
            e.button = internal::MouseButtonFromSdl(ev.button.button);
            if (e.button >= 0) {
                // The press lands where the pointer is: move there first.
                InputEvent move;
                // No delta is set: this only places the pointer, and its motion is reported by the
                // motion events.
                move.type = InputEvent::Type::MOUSE_MOVE;
                move.hasPosition = !w.relativeMouse;
                move.position =
                    w.ToPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
                queue(move);
                queue(e);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            e.type = InputEvent::Type::MOUSE_WHEEL;
            // The precise values keep fractions of a notch, which trackpads and smooth wheels
            // send.
            e.delta = Vec2(ev.wheel.preciseX, ev.wheel.preciseY);
            queue(e);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // The device number is mixed in: finger 5 gives 1000008 on device 1 and 2000011 on
            // device 2. Down, move and up use the same formula, so a finger keeps its id while it
            // is down.
            e.type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::TOUCH_DOWN
                     : ev.type == SDL_FINGERUP ? InputEvent::Type::TOUCH_UP
                                               : InputEvent::Type::TOUCH_MOVE;
            // Finger ids are unique per touch device only.
            e.touchId = static_cast<std::int64_t>(ev.tfinger.touchId) * 1000003 +
                        static_cast<std::int64_t>(ev.tfinger.fingerId);
            // SDL gives touches as fractions of the window from the top-left, so they scale by the
            // drawable directly, without ToPixels. On 1080x1920, (0.5, 0.25) becomes (540, 1440).
            e.position = Vec2(ev.tfinger.x * static_cast<float>(w.drawableW),
                              (1.0f - ev.tfinger.y) * static_cast<float>(w.drawableH));
            queue(e);
            break;
        case SDL_TEXTINPUT:
            e.type = InputEvent::Type::TEXT;
            // The copy takes the size of e.text, so both buffers must be equally long; a change to
            // either stops the build here.
            static_assert(sizeof(e.text) == sizeof(ev.text.text));
            std::memcpy(e.text, ev.text.text, sizeof(e.text));
            e.text[sizeof(e.text) - 1] = '\0';
            queue(e);
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace engine
