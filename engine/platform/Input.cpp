/*
 * Forwards each static query or setting to the current input system. Without one, queries return
 * an idle value: false, zero, an empty string or a default Touch. Nothing is stored here, so
 * results depend entirely on that system.
 */
#include "engine/platform/Input.h"

#include "engine/platform/InputSystem.h"

namespace engine {

namespace {
// Looked up on each call rather than kept, so a replaced or removed system takes effect at once.
// The result may be null, and callers test it before use.
InputSystem* Sys() {
    return InputSystem::Current();
}
} // namespace

int Input::touchCount() {
    return Sys() ? Sys()->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
    return Sys() ? Sys()->GetTouch(index) : Touch{};
}
bool Input::GetKey(KeyCode key) {
    return Sys() && Sys()->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Sys() && Sys()->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Sys() && Sys()->GetKeyUp(key);
}
bool Input::anyKey() {
    return Sys() && Sys()->anyKey();
}
bool Input::anyKeyDown() {
    return Sys() && Sys()->anyKeyDown();
}
bool Input::GetMouseButton(int button) {
    return Sys() && Sys()->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return Sys() && Sys()->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return Sys() && Sys()->GetMouseButtonUp(button);
}
Vec2 Input::mousePosition() {
    return Sys() ? Sys()->mousePosition() : Vec2(0.0f);
}
Vec2 Input::mouseScrollDelta() {
    return Sys() ? Sys()->mouseScrollDelta() : Vec2(0.0f);
}
float Input::GetAxisRaw(std::string_view axis) {
    return Sys() ? Sys()->GetAxisRaw(axis) : 0.0f;
}
std::string Input::inputString() {
    return Sys() ? Sys()->inputString() : std::string();
}

void Input::SetTextInputActive(bool active) {
    // With no current system the request is dropped, not remembered, so it has to be made again
    // once a system exists.
    if (Sys()) {
        Sys()->SetTextInputActive(active);
    }
}

void Input::SetCursorLocked(bool locked) {
    if (Sys()) {
        Sys()->SetCursorLocked(locked);
    }
}

bool Input::cursorLocked() {
    return Sys() && Sys()->cursorLocked();
}

void Input::SetSimulateTouchWithMouse(bool on) {
    if (Sys()) {
        Sys()->SetSimulateTouchWithMouse(on);
    }
}

} // namespace engine
