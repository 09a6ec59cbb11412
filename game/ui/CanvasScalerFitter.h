#pragma once
// Fits the canvas on its object to the screen on the first frame: a screen at least as
// wide for its height as the portrait reference matches the reference height, a narrower
// one the reference width, so the whole reference layout is always on screen.
#include "engine/core/Component.h"

namespace game {

class CanvasScalerFitter : public engine::Component {
public:
    float height = 1280.0f; // reference portrait resolution, pixels
    float width = 720.0f;

    // Sets the canvas's width/height match for the current screen (also after a resize).
    void Fit();

protected:
    void Start() override { Fit(); }
};

} // namespace game
