/*
 * Turns direct calls from code into input events and queues them on the input system it was given.
 * Each call builds an event, fills in the fields that matter for its type and queues it at once,
 * in call order. The one piece of state kept between calls is the last absolute mouse position,
 * used to derive motion.
 */
#include "engine/platform/HeadlessInput.h"

#include "engine/platform/InputSystem.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
InputEvent Make(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
}
} // namespace

void HeadlessInput::TouchDown(std::int64_t touchId, Vec2 position) {
    InputEvent e = Make(InputEvent::Type::TOUCH_DOWN);
    e.touchId = touchId;
    e.position = position;
    _system->Queue(e);
}

void HeadlessInput::TouchMove(std::int64_t touchId, Vec2 position) {
    InputEvent e = Make(InputEvent::Type::TOUCH_MOVE);
    e.touchId = touchId;
    e.position = position;
    _system->Queue(e);
}

void HeadlessInput::TouchUp(std::int64_t touchId) {
    InputEvent e = Make(InputEvent::Type::TOUCH_UP);
    e.touchId = touchId;
    // A lift carries no coordinates, and the flag marks `position` as not filled in.
    e.hasPosition = false;
    _system->Queue(e);
}

void HeadlessInput::TouchCancel(std::int64_t touchId) {
    InputEvent e = Make(InputEvent::Type::TOUCH_CANCEL);
    e.touchId = touchId;
    e.hasPosition = false;
    _system->Queue(e);
}

void HeadlessInput::KeyDown(KeyCode key) {
    InputEvent e = Make(InputEvent::Type::KEY_DOWN);
    e.key = key;
    _system->Queue(e);
}

void HeadlessInput::KeyUp(KeyCode key) {
    InputEvent e = Make(InputEvent::Type::KEY_UP);
    e.key = key;
    _system->Queue(e);
}

void HeadlessInput::MouseMoveTo(Vec2 position) {
    InputEvent e = Make(InputEvent::Type::MOUSE_MOVE);
    e.position = position;
    // Must be computed before `_mouse` is overwritten. Moving to (10, 5) and then to (15, 5) gives
    // a second delta of (5, 0).
    e.delta = position - _mouse;
    _mouse = position;
    _system->Queue(e);
}

void HeadlessInput::MouseMoveBy(Vec2 delta) {
    InputEvent e = Make(InputEvent::Type::MOUSE_MOVE);
    // `_mouse` stays as it was, so a later MouseMoveTo measures from the last absolute position
    // and ignores relative motion in between.
    e.hasPosition = false;
    e.delta = delta;
    _system->Queue(e);
}

void HeadlessInput::MouseButtonDown(int button) {
    InputEvent e = Make(InputEvent::Type::MOUSE_BUTTON_DOWN);
    e.button = button;
    _system->Queue(e);
}

void HeadlessInput::MouseButtonUp(int button) {
    InputEvent e = Make(InputEvent::Type::MOUSE_BUTTON_UP);
    e.button = button;
    _system->Queue(e);
}

void HeadlessInput::MouseWheel(float notches) {
    InputEvent e = Make(InputEvent::Type::MOUSE_WHEEL);
    e.delta = Vec2(0.0f, notches);
    _system->Queue(e);
}

void HeadlessInput::Type(std::string_view utf8) {
    // Split into events the size of one window text event.
    while (!utf8.empty()) {
        InputEvent e = Make(InputEvent::Type::TEXT);
        // One byte of the buffer is reserved for the terminator.
        std::size_t n = std::min(utf8.size(), sizeof(e.text) - 1);
        // Never cut a UTF-8 sequence in two.
        while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) {
            --n;
        }
        std::memcpy(e.text, utf8.data(), n);
        e.text[n] = '\0';
        _system->Queue(e);
        utf8.remove_prefix(n);
    }
}

void HeadlessInput::LoseFocus() {
    _system->Queue(Make(InputEvent::Type::FOCUS_LOST));
}

} // namespace engine
