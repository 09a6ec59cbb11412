#pragma once
// The desktop's two ways of playing. In touch mode (the start) the mouse acts as one finger:
// the game's on-screen joystick, its touch look and its buttons work as on a phone. Tab
// switches to keyboard-and-mouse mode: the mouse no longer presses as a finger, the cursor
// is held in the window and its motion looks around, the keys walk. Escape lets the cursor
// go (a click into the window takes it again); Tab goes back to touch mode.
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace engine {
class InputSystem;
}

namespace app {

enum class ControlMode { TOUCH, KEYBOARD_AND_MOUSE };

class ControlModes final : public engine::EngineSystem {
public:
    // Register after the input system, so the keys read are this frame's.
    explicit ControlModes(engine::InputSystem& input);

    [[nodiscard]] ControlMode mode() const { return _mode; }
    void SetMode(ControlMode mode);
    // Whoever plays (the player's movement) hears the switch: true for keyboard and mouse.
    engine::Event<void(bool keyboardAndMouse)> changed;

    void OnFrameStart() override;

private:
    engine::InputSystem* _input;
    ControlMode _mode = ControlMode::TOUCH;
};

} // namespace app
