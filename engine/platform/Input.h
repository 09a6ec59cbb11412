#pragma once
// What the game reads of the player's input this frame: touches, keys, mouse and axes.
// Static calls over the current InputSystem; with none (a bare headless run) everything
// reads as idle. Positions are drawable pixels with the origin at the bottom-left corner.
#include "engine/core/Math.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Touch.h"

#include <string>
#include <string_view>

namespace engine {

class Input {
public:
    [[nodiscard]] static int touchCount();
    // Touches ordered by fingerId; `index` is 0..touchCount()-1.
    [[nodiscard]] static Touch GetTouch(int index);

    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    [[nodiscard]] static bool anyKey();
    [[nodiscard]] static bool anyKeyDown();

    // 0 left, 1 right, 2 middle (MOUSE_LEFT, MOUSE_RIGHT, MOUSE_MIDDLE).
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    [[nodiscard]] static Vec2 mousePosition();
    [[nodiscard]] static Vec2 mouseScrollDelta();

    // "Horizontal" (A/D, left/right arrows) and "Vertical" (W/S, up/down arrows): -1, 0 or 1.
    // "Mouse X" and "Mouse Y": this frame's mouse motion, 0.1 per pixel, y positive upward.
    // "Mouse ScrollWheel": wheel notches this frame.
    [[nodiscard]] static float GetAxisRaw(std::string_view axis);

    // Text typed this frame (UTF-8), while text entry is on.
    [[nodiscard]] static std::string inputString();
    static void SetTextInputActive(bool active);

    // Keyboard-and-mouse mode: the cursor is hidden and held in the window; "Mouse X/Y"
    // still report motion.
    static void SetCursorLocked(bool locked);
    [[nodiscard]] static bool cursorLocked();
    // The left mouse button acting as a finger (on by default).
    static void SetSimulateTouchWithMouse(bool on);
};

} // namespace engine
