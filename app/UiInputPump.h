#pragma once
// Hands the frame's input to the UI: the touches (the mouse acting as a finger among them)
// as pointers, typed text and the editing keys while a field is focused, and the screen's
// size, which follows the window when it is resized. Installed as the UI system's input
// pump, so it runs at the UI's frame start, after the input system has applied the frame.
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiSystem.h"

#include <array>

namespace engine {
class InputSystem;
}

namespace app {

class UiInputPump {
public:
    explicit UiInputPump(engine::InputSystem& input) : _input(&input) {}

    // Everything for this frame, into `ui`.
    void operator()(engine::ui::UiSystem& ui);

private:
    engine::InputSystem* _input;
    std::array<engine::ui::PointerInput, engine::ui::UiSystem::MAX_POINTERS> _pointers{};
};

} // namespace app
