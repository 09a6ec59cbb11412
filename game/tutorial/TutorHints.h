#pragma once
// The tutorial's two hint graphics, drawn with the UI toolkit's shapes (no textures):
//   look: a finger swiping back and forth along a faint track in the middle of the screen,
//         with arrow heads at both ends;
//   move: a joystick ring bottom left, where the HUD's stick rests, whose knob circles
//         under a fingertip.
// Each is a full-screen element with its own CanvasGroup (the panel shows and hides them);
// nothing in them takes touches, so the player can do what the hint shows through it.
namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
}

namespace game {

struct TutorHintsSettings {
    float swipeHalfWidth = 150.0f; // canvas units of finger travel each side of centre
    float swipeHeight = 40.0f;     // canvas units above the screen centre
    float fingerSize = 70.0f;      // canvas units across the fingertip
    float joystickRing = 260.0f;   // canvas units, as the HUD's stick
    float joystickKnob = 120.0f;   // canvas units
    float joystickX = 200.0f;      // canvas units from the left edge to the ring's centre
    float joystickY = 260.0f;      // canvas units from the bottom edge
    float knobCircle = 55.0f;      // canvas units the knob circles at
};

engine::ui::CanvasGroup& BuildLookHint(engine::Transform& parent, const TutorHintsSettings& s = {});
engine::ui::CanvasGroup& BuildMoveHint(engine::Transform& parent, const TutorHintsSettings& s = {});

} // namespace game
