/*
 * Turns SDL's key and mouse button numbers into the engine's own with two stateless functions.
 * Letters, the digits 1 to 9 and F1 to F12 are converted by offset, other keys through a switch.
 * Input without a counterpart gives KeyCode::NONE or, for mouse buttons, -1, so callers have to
 * expect both.
 */
#pragma once
// SDL scancodes to the engine's key codes (by key position, not by the printed letter).
#include "engine/platform/KeyCode.h"

#include <SDL.h>

namespace engine::internal {

// The offset sums need KeyCode to number A to Z, ALPHA1 to ALPHA9 and F1 to F12 in unbroken runs,
// in SDL's order. SDL_SCANCODE_C, for example, is 2 past A and becomes KeyCode::A + 2.
inline KeyCode KeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    }
    // SDL numbers 0 after 9, not before 1, so zero stays out of this run and has its own case
    // below.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA1) + (sc - SDL_SCANCODE_1));
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    }
    switch (sc) {
    case SDL_SCANCODE_0:
        return KeyCode::ALPHA0;
    case SDL_SCANCODE_SPACE:
        return KeyCode::SPACE;
    case SDL_SCANCODE_RETURN:
        return KeyCode::RETURN;
    // Both Enter keys give RETURN, so later code cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::RETURN;
    case SDL_SCANCODE_ESCAPE:
        return KeyCode::ESCAPE;
    case SDL_SCANCODE_TAB:
        return KeyCode::TAB;
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode::BACKSPACE;
    case SDL_SCANCODE_DELETE:
        return KeyCode::DELETE;
    case SDL_SCANCODE_INSERT:
        return KeyCode::INSERT;
    case SDL_SCANCODE_HOME:
        return KeyCode::HOME;
    case SDL_SCANCODE_END:
        return KeyCode::END;
    case SDL_SCANCODE_PAGEUP:
        return KeyCode::PAGE_UP;
    case SDL_SCANCODE_PAGEDOWN:
        return KeyCode::PAGE_DOWN;
    case SDL_SCANCODE_UP:
        return KeyCode::UP_ARROW;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DOWN_ARROW;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LEFT_ARROW;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RIGHT_ARROW;
    case SDL_SCANCODE_LSHIFT:
        return KeyCode::LEFT_SHIFT;
    case SDL_SCANCODE_RSHIFT:
        return KeyCode::RIGHT_SHIFT;
    case SDL_SCANCODE_LCTRL:
        return KeyCode::LEFT_CONTROL;
    case SDL_SCANCODE_RCTRL:
        return KeyCode::RIGHT_CONTROL;
    case SDL_SCANCODE_LALT:
        return KeyCode::LEFT_ALT;
    case SDL_SCANCODE_RALT:
        return KeyCode::RIGHT_ALT;
    case SDL_SCANCODE_MINUS:
        return KeyCode::MINUS;
    case SDL_SCANCODE_EQUALS:
        return KeyCode::EQUALS;
    case SDL_SCANCODE_COMMA:
        return KeyCode::COMMA;
    case SDL_SCANCODE_PERIOD:
        return KeyCode::PERIOD;
    case SDL_SCANCODE_SLASH:
        return KeyCode::SLASH;
    case SDL_SCANCODE_GRAVE:
        return KeyCode::BACKQUOTE;
    default:
        return KeyCode::NONE;
    }
}

// Side buttons land in the default case; -1 must not be used as a button index.
inline int MouseButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MOUSE_LEFT;
    case SDL_BUTTON_RIGHT:
        return MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE:
        return MOUSE_MIDDLE;
    default:
        return -1;
    }
}

} // namespace engine::internal
