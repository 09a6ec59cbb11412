#pragma once
// One raw input happening, as a backend (SDL, or a test) reports it. The input system turns
// a frame's worth of these into the frame's keys, mouse, touches and axes.
#include "engine/core/Math.h"
#include "engine/platform/KeyCode.h"

#include <cstdint>

namespace engine {

struct InputEvent {
    enum class Type : std::uint8_t {
        KEY_DOWN,
        KEY_UP,
        MOUSE_MOVE, // position: new absolute position; delta: relative motion (may be set alone)
        MOUSE_BUTTON_DOWN,
        MOUSE_BUTTON_UP,
        MOUSE_WHEEL, // delta.y: notches, positive away from the user
        TOUCH_DOWN,  // touchId: the device's id for the finger
        TOUCH_MOVE,
        TOUCH_UP,
        TOUCH_CANCEL,
        TEXT,       // text: UTF-8 typed characters, NUL-terminated
        FOCUS_LOST, // every held key and button is released, every touch cancelled
    };

    Type type = Type::KEY_DOWN;
    KeyCode key = KeyCode::NONE;
    int button = 0;
    std::int64_t touchId = 0;
    Vec2 position{0.0f}; // drawable pixels, origin bottom-left
    Vec2 delta{0.0f};
    bool hasPosition = true; // MOUSE_MOVE only: false for relative motion of a locked cursor
    char text[32] = {};
};

} // namespace engine
