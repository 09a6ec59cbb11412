/*
 * Translates a control mode into two opposite input settings, touch simulation and cursor lock,
 * and tells listeners when the mode really changes.
 */
#include "ControlModes.h"

#include "engine/platform/InputSystem.h"

namespace app {

ControlModes::ControlModes(engine::InputSystem& input) : _input(&input) {}

void ControlModes::SetMode(ControlMode mode) {
    const bool keyboard = mode == ControlMode::KEYBOARD_AND_MOUSE;
    // Applied even if the mode stays the same, so a repeated call locks the cursor again after
    // Escape without invoking the event.
    _input->SetSimulateTouchWithMouse(!keyboard);
    _input->SetCursorLocked(keyboard);
    if (mode != _mode) {
        // Stored before the event, so a listener that asks for mode() gets the new one.
        _mode = mode;
        changed.Invoke(keyboard);
    }
}

void ControlModes::OnFrameStart() {
    if (_input->GetKeyDown(engine::KeyCode::TAB)) {
        SetMode(_mode == ControlMode::TOUCH ? ControlMode::KEYBOARD_AND_MOUSE : ControlMode::TOUCH);
        return;
    }
    if (_mode != ControlMode::KEYBOARD_AND_MOUSE) {
        return;
    }
    if (_input->GetKeyDown(engine::KeyCode::ESCAPE)) {
        _input->SetCursorLocked(false);
    } else if (!_input->cursorLocked() && _input->GetMouseButtonDown(engine::MOUSE_LEFT)) {
        _input->SetCursorLocked(true);
    }
}

} // namespace app
