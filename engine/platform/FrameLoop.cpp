/*
 * Runs engine frames one pass at a time and decides how long to wait between them. Run calls
 * Begin, then Frame until it returns false, then End; a host with its own loop makes the same
 * calls in that order. A pass checks the limits, polls the window, steps the runtime, swaps the
 * buffers and asks the pacer for the wait. The frame count, the summed time and the quit flag live
 * in the object and are not reset by Begin.
 */
#include "engine/platform/FrameLoop.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"

#include <chrono>
#include <thread>

namespace engine {

namespace {
double Now() {
    using namespace std::chrono;
    // The clock's zero point is arbitrary, so only differences between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

FrameLoop::FrameLoop(Runtime& runtime, Window* window, InputSystem* input)
    : _runtime(&runtime), _window(window), _input(input) {}

long FrameLoop::Run(const FrameLoopSettings& settings) {
    Begin(settings);
    double wait = 0.0;
    while (Frame(wait)) {
        if (wait > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    return End();
}

void FrameLoop::Begin(const FrameLoopSettings& settings) {
    _settings = settings;
    _pacer.Reset();
    // `_frames` keeps counting over several runs, so the frame limit and the result of End are
    // measured from this mark.
    _startFrames = _frames;
    _last = Now();
    _first = true;
    _paused = false;
    _restartClock = false;
}

bool FrameLoop::Frame(double& waitSeconds) {
    waitSeconds = 0.0;
    const FrameLoopSettings& settings = _settings;
    const bool fixed = settings.fixedFrameSeconds > 0.0;
    if (_quit) {
        return false;
    }
    if (settings.runFrames > 0 && _frames - _startFrames >= settings.runFrames) {
        return false;
    }
    // Half a frame of slack so float sums of fixed steps do not add a frame.
    if (settings.runSeconds > 0.0 &&
        _seconds + (fixed ? settings.fixedFrameSeconds * 0.5 : 0.0) >= settings.runSeconds) {
        // With steps of 0.1 and a limit of 1, ten additions come out just below 1. The extra 0.05
        // ends the run there instead of after an eleventh frame.
        return false;
    }
    // Without a fresh start time, the first frame after a pause would get the whole pause as its
    // step.
    if (_restartClock) {
        _restartClock = false;
        _last = Now();
        _pacer.Reset();
    }
    if (_window != nullptr) {
        const WindowEvents events = _window->PollEvents(_input);
        if (events.quitRequested) {
            _quit = true;
            return false;
        }
        if (events.pauseChanged) {
            _paused = events.paused;
            _runtime->SendApplicationPause(_paused);
        }
    }
    // Fixed-step runs go on while paused, so their frames do not depend on the state of the
    // window.
    if (_paused && !fixed) {
        // Minimised: no frames, little CPU; the clock restarts on return.
        waitSeconds = 0.05;
        _restartClock = true;
        return true;
    }
    const double now = Now();
    double dt = fixed ? settings.fixedFrameSeconds : now - _last;
    // The first frame has no earlier one to measure from, so it gets the target's period: 1/30 s
    // at 30, and 1/60 s when no target is set.
    if (!fixed && _first) {
        const int target = Time::targetFrameRate();
        dt = 1.0 / (target > 0 ? target : 60);
    }
    _first = false;
    _last = now;

    _runtime->Step(dt);
    if (_window != nullptr) {
        _window->SwapBuffers();
    }
    ++_frames;
    _seconds += dt;
    frameEnded.Invoke(dt);

    if (!fixed) {
        const int vsyncHz = (_window != nullptr && _window->vsync()) ? _window->refreshRate() : 0;
        waitSeconds = _pacer.WaitAfterFrame(Now(), Time::targetFrameRate(), vsyncHz);
    }
    return true;
}

long FrameLoop::End() {
    if (_quit && _settings.sendQuit) {
        _runtime->SendApplicationQuit();
    }
    return _frames - _startFrames;
}

} // namespace engine
