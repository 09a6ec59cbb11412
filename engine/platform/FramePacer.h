#pragma once
// When the next frame may start. Frames are due every 1 / target seconds on a fixed grid
// (not "a period after the last one ended"), so the rate does not drift; a frame that runs
// late moves the grid rather than making the following frames rush to catch up.

namespace engine {

class FramePacer {
public:
    // Seconds to wait after a frame that ended at `nowSeconds` (any steady clock).
    // `targetFps` <= 0 means as fast as possible. `vsyncHz` is the refresh rate the swap
    // already waits for (0 when vsync is off or the rate is unknown): a target at or above
    // it needs no waiting of our own.
    [[nodiscard]] double WaitAfterFrame(double nowSeconds, int targetFps, int vsyncHz);
    void Reset() { _hasDeadline = false; }

private:
    double _deadline = 0.0;
    bool _hasDeadline = false;
};

} // namespace engine
