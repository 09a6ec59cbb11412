/*
 * Drives the engine frame by frame until a limit or a quit request ends the run. Each pass checks
 * the limits, polls the window, chooses the time step, steps the runtime, swaps buffers, updates
 * the totals and notifies listeners. Real-time runs then sleep for as long as the pacer asks;
 * fixed-step runs go straight on.
 */
#include "engine/platform/FrameLoop.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"

#include <chrono>
#include <thread>

namespace engine {

namespace {
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

FrameLoop::FrameLoop(Runtime& runtime, Window* window, InputSystem* input)
    : _runtime(&runtime), _window(window), _input(input) {}

long FrameLoop::Run(const FrameLoopSettings& settings) {
    const bool fixed = settings.fixedFrameSeconds > 0.0;
    FramePacer pacer;
    const long startFrames = _frames;
    double last = Now();
    bool first = true;
    bool paused = false;
    while (!_quit) {
        if (settings.runFrames > 0 && _frames - startFrames >= settings.runFrames) {
            break;
        }
        // Half a frame of slack so float sums of fixed steps do not add a frame.
        if (settings.runSeconds > 0.0 &&
            _seconds + (fixed ? settings.fixedFrameSeconds * 0.5 : 0.0) >= settings.runSeconds) {
            break;
        }
        if (_window != nullptr) {
            const WindowEvents events = _window->PollEvents(_input);
            if (events.quitRequested) {
                _quit = true;
                break;
            }
            if (events.pauseChanged) {
                paused = events.paused;
                _runtime->SendApplicationPause(paused);
            }
        }
        // Fixed-step runs keep stepping while paused, so their frame count doesn't depend on the
        // window.
        if (paused && !fixed) {
            // Minimised: no frames, little CPU; the clock restarts on return.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Without this the first frame after the pause would receive the whole pause as its
            // step.
            last = Now();
            pacer.Reset();
            continue;
        }
        const double now = Now();
        double dt = fixed ? settings.fixedFrameSeconds : now - last;
        // No earlier frame exists to measure from, so the nominal length is used: 1/60 s when no
        // target rate is set.
        if (!fixed && first) {
            const int target = Time::targetFrameRate();
            dt = 1.0 / (target > 0 ? target : 60);
        }
        first = false;
        last = now;

        _runtime->Step(dt);
        if (_window != nullptr) {
            _window->SwapBuffers();
        }
        ++_frames;
        _seconds += dt;
        frameEnded.Invoke(dt);

        if (!fixed) {
            const int vsyncHz =
                (_window != nullptr && _window->vsync()) ? _window->refreshRate() : 0;
            // The clock is read again because the step and the swap have taken time since `now`.
            const double wait = pacer.WaitAfterFrame(Now(), Time::targetFrameRate(), vsyncHz);
            if (wait > 0.0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
        }
    }
    // Reaching a limit leaves `_quit` false, so the game gets no quit message then.
    if (_quit && settings.sendQuit) {
        _runtime->SendApplicationQuit();
    }
    return _frames - startFrames;
}

} // namespace engine
