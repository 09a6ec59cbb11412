#pragma once
// Keyboard keys by their position on a US layout (W is the key above S on any layout), so
// movement keys work the same for every player.
#include <cstdint>

namespace engine {

// clang-format off
enum class KeyCode : std::uint8_t {
    NONE = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    ALPHA0, ALPHA1, ALPHA2, ALPHA3, ALPHA4, ALPHA5, ALPHA6, ALPHA7, ALPHA8, ALPHA9,
    SPACE, RETURN, ESCAPE, TAB, BACKSPACE, DELETE, INSERT, HOME, END, PAGE_UP, PAGE_DOWN,
    UP_ARROW, DOWN_ARROW, LEFT_ARROW, RIGHT_ARROW,
    LEFT_SHIFT, RIGHT_SHIFT, LEFT_CONTROL, RIGHT_CONTROL, LEFT_ALT, RIGHT_ALT,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    MINUS, EQUALS, COMMA, PERIOD, SLASH, BACKQUOTE,
    COUNT
};
// clang-format on

inline constexpr int KEY_COUNT = static_cast<int>(KeyCode::COUNT);

// Mouse buttons as GetMouseButton numbers them.
inline constexpr int MOUSE_LEFT = 0;
inline constexpr int MOUSE_RIGHT = 1;
inline constexpr int MOUSE_MIDDLE = 2;
inline constexpr int MOUSE_BUTTON_COUNT = 3;

} // namespace engine
