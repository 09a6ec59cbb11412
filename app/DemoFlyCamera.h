#pragma once
// Flies the demo world's camera while the window shows the renderer's demo world: the keys
// (W/A/S/D or the arrows) move along the view, Space rises, Left Shift sinks; a finger (the
// mouse in touch mode) dragged over the screen, not over the UI, looks around, as does the
// mouse in keyboard-and-mouse mode.
#include "engine/core/Behaviour.h"

namespace app {

class DemoFlyCamera final : public engine::Behaviour {
public:
    float speed = 4.0f;        // metres per second
    float dragDegrees = 0.25f; // degrees of turn per pixel a finger drags
    float mouseDegrees = 1.5f; // degrees per unit of "Mouse X"/"Mouse Y"

protected:
    void Start() override;
    void Update() override;

private:
    float _yaw = 0.0f;   // degrees
    float _pitch = 0.0f; // degrees, positive looks down
};

} // namespace app
