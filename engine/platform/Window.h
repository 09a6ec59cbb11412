#pragma once
// The game's window with its OpenGL context: OpenGL 3.3 core by default (an OpenGL ES 3.0
// context on request, to check that shaders stay inside the phone and browser subset),
// portrait, resizable, high-DPI aware, vsync when the driver offers it. Under a virtual X
// server it runs on Mesa's software renderer; with no display at all SDL's offscreen driver
// still gives a context.
#include <memory>
#include <string>

namespace engine {

class InputSystem;

struct WindowSettings {
    std::string title = "Orevein";
    int width = 540;  // window points
    int height = 960; // window points
    int x = -1;       // screen points from the left of the display; -1 centres the window
    int y = -1;       // screen points from the top; -1 centres it
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool hidden = false;
    int msaaSamples =
        0; // multisampled anti-aliasing (4 suits GPUs; Mesa's software renderer crawls with it)
    bool openGlEs = false; // an OpenGL ES 3.0 context instead of OpenGL 3.3 core
};

// What the system said since the last poll, beyond input.
struct WindowEvents {
    bool quitRequested = false;
    bool pauseChanged = false;
    bool paused = false; // minimised (the desktop's "in the background")
    bool resized = false;
};

class Window {
public:
    // Null with `error` set when no window or no suitable context can be made.
    [[nodiscard]] static std::unique_ptr<Window> Create(const WindowSettings& settings,
                                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] int drawableWidth() const;  // pixels
    [[nodiscard]] int drawableHeight() const; // pixels
    [[nodiscard]] int width() const;          // points
    [[nodiscard]] int height() const;         // points
    [[nodiscard]] float dpi() const;
    [[nodiscard]] int refreshRate() const; // Hz of the display, 0 when unknown
    [[nodiscard]] bool vsync() const;
    // False when the driver refuses (then frames are paced by the frame loop alone).
    bool SetVsync(bool on);
    [[nodiscard]] bool isGles() const;
    [[nodiscard]] const std::string& glDescription() const; // renderer and version strings
    [[nodiscard]] bool paused() const;

    // Reads the system's events. Input goes to `input` (may be null); size changes update
    // Screen; the cursor lock and text entry that `input` asks for are applied.
    WindowEvents PollEvents(InputSystem* input);
    void SwapBuffers();
    void MakeCurrent();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
