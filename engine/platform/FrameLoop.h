#pragma once
// The real-time loop of the program: read the window's events, run one engine frame
// (Runtime::Step), show it, wait for the target frame rate of Time. In fixed-step mode
// (headless runs, screenshots, bots) every frame counts exactly the given step and nothing
// waits, so a run is the same on every machine.
//
// The loop is made of single passes (Frame) so that a host that owns the loop itself, the
// browser calling once per animation frame, runs the very code the desktop's Run does.
#include "engine/core/Event.h"
#include "engine/platform/FramePacer.h"

namespace engine {

class InputSystem;
class Runtime;
class Window;

struct FrameLoopSettings {
    double fixedFrameSeconds = 0.0; // > 0: fixed-step mode with frames this long; 0: real time
    double runSeconds = 0.0;        // stop after this much frame time (0: until quit)
    long runFrames = 0;             // stop after this many frames (0: no limit)
    bool sendQuit = true; // false: the caller tells the game it quits (a session that does it once)
};

class FrameLoop {
public:
    // `window` and `input` may be null (headless).
    FrameLoop(Runtime& runtime, Window* window, InputSystem* input);

    // Runs until a limit is reached or quit is requested; returns the frames run. Sends
    // OnApplicationQuit (when `sendQuit`) only when the window asked to close or RequestQuit
    // was called.
    long Run(const FrameLoopSettings& settings);

    // Run in pieces. Begin starts a run; each Frame is one pass of it (the window's events,
    // one engine frame, showing it) and returns false once the run is over, without running a
    // frame; `waitSeconds` is how long to wait before the next pass (0 in fixed-step mode;
    // a browser waits for its next animation frame instead). End finishes the run as Run does
    // (OnApplicationQuit when asked) and returns the frames run.
    void Begin(const FrameLoopSettings& settings);
    bool Frame(double& waitSeconds);
    long End();
    void RequestQuit() { _quit = true; }
    [[nodiscard]] bool quitRequested() const { return _quit; }
    [[nodiscard]] long framesRun() const { return _frames; }
    [[nodiscard]] double secondsRun() const { return _seconds; }

    // After each frame is shown (statistics, bots).
    Event<void(double frameSeconds)> frameEnded;

private:
    Runtime* _runtime;
    Window* _window;
    InputSystem* _input;
    bool _quit = false;
    long _frames = 0;
    double _seconds = 0.0;
    // The run in progress (Begin .. End).
    FrameLoopSettings _settings;
    FramePacer _pacer;
    long _startFrames = 0;
    double _last = 0.0;
    bool _first = true;
    bool _paused = false;
    bool _restartClock = false; // after a paused pass: the clock starts again at the next one
};

} // namespace engine
