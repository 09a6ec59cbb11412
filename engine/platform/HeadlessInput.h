#pragma once
// The input backend of tests and bots: events are injected by code and take effect at the
// next frame start, exactly as the window's events do.
//
//   engine::InputSystem input;  runtime.AddSystem(input);
//   engine::HeadlessInput fake(input);
//   fake.TouchDown(1, {400, 300});  runtime.Step(dt);   // Input::GetTouch(0).phase == BEGAN
//   runtime.Step(dt);                                   // STATIONARY
//   fake.TouchMove(1, {410, 300});  runtime.Step(dt);   // MOVED, deltaPosition (10, 0)
//   fake.TouchUp(1);                runtime.Step(dt);   // ENDED
#include "engine/core/Math.h"
#include "engine/platform/KeyCode.h"

#include <cstdint>
#include <string_view>

namespace engine {

class InputSystem;

class HeadlessInput {
public:
    explicit HeadlessInput(InputSystem& system) : _system(&system) {}

    // `touchId` names the finger as a touch screen would (any number); the game sees the
    // fingerId the input system gives it.
    void TouchDown(std::int64_t touchId, Vec2 position);
    void TouchMove(std::int64_t touchId, Vec2 position);
    void TouchUp(std::int64_t touchId);
    void TouchCancel(std::int64_t touchId);

    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void MouseMoveTo(Vec2 position); // absolute; the motion is the difference
    void MouseMoveBy(Vec2 delta);    // relative, as a locked cursor reports it
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    void MouseWheel(float notches);
    void Type(std::string_view utf8);
    void LoseFocus();

private:
    InputSystem* _system;
    Vec2 _mouse{0.0f};
};

} // namespace engine
