#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset(const TimeSettings& settings) {
    s_time = 0.0;
    s_unscaledTime = 0.0;
    s_fixedTime = 0.0;
    s_deltaTime = 0.0f;
    s_unscaledDeltaTime = 0.0f;
    s_unscaledDeltaDouble = 0.0;
    s_fixedDeltaTime = settings.fixedDeltaTime;
    s_maximumDeltaTime = settings.maximumDeltaTime;
    s_timeScale = 1.0f;
    s_frameCount = 0;
    s_targetFrameRate = settings.targetFrameRate;
    s_inFixedStep = false;
}

void Time::BeginFrame(double realDeltaSeconds) {
    ++s_frameCount;
    const double real = std::max(0.0, realDeltaSeconds);
    s_unscaledDeltaTime = static_cast<float>(real);
    s_unscaledDeltaDouble = real;
    s_unscaledTime += real;
    // A stall (breakpoint, window drag) must not make the game leap or run hundreds of
    // physics steps in one frame.
    const double capped = std::min(real, static_cast<double>(s_maximumDeltaTime));
    s_deltaTime = static_cast<float>(capped * s_timeScale);
    s_time += capped * s_timeScale;
}

bool Time::NextFixedStep() {
    // Half a microsecond of slack absorbs the rounding of summed float steps.
    if (s_fixedTime + s_fixedDeltaTime <= s_time + 5e-7) {
        s_fixedTime += s_fixedDeltaTime;
        s_inFixedStep = true;
        return true;
    }
    s_inFixedStep = false;
    return false;
}

} // namespace engine
