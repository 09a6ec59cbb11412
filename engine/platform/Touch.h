#pragma once
// One finger on the screen, as the input system reports it for the current frame.
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase {
    BEGAN,      // the finger touched the screen this frame
    MOVED,      // it moved since the previous frame
    STATIONARY, // it is down and did not move since the previous frame
    ENDED,      // it left the screen this frame (reported for this one frame)
    CANCELED,   // the system took it away (focus lost); reported for this one frame
};

struct Touch {
    // Small and stable while the finger is down: the lowest number no other finger holds
    // when it touches, so the first finger is 0 and a lifted finger's number is reused.
    int fingerId = -1;
    Vec2 position{0.0f};      // drawable pixels, origin at the bottom-left corner
    Vec2 deltaPosition{0.0f}; // pixels moved since the previous frame (zero when BEGAN)
    float deltaTime = 0.0f;   // real seconds since the previous report of this finger
    TouchPhase phase = TouchPhase::BEGAN;
    int tapCount = 1;
};

} // namespace engine
