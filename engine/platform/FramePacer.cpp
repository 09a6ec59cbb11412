#include "engine/platform/FramePacer.h"

namespace engine {

double FramePacer::WaitAfterFrame(double nowSeconds, int targetFps, int vsyncHz) {
    if (targetFps <= 0 || (vsyncHz > 0 && targetFps >= vsyncHz)) {
        _hasDeadline = false;
        return 0.0;
    }
    const double period = 1.0 / static_cast<double>(targetFps);
    _deadline = _hasDeadline ? _deadline + period : nowSeconds + period;
    _hasDeadline = true;
    if (nowSeconds >= _deadline) {
        // Late: start again from now instead of racing through the missed deadlines.
        _deadline = nowSeconds;
        return 0.0;
    }
    return _deadline - nowSeconds;
}

} // namespace engine
