#pragma once
// Moves a hint's moving part (the dragging finger, the joystick's knob) along a short loop
// around where it was placed: a swipe back and forth, or a circle. Driven by the game clock
// so it pauses with the game; costs a sine and a cosine a frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

enum class HintPath : unsigned char { SWIPE, CIRCLE };

struct HintMotionSettings {
    HintPath path = HintPath::SWIPE;
    float radius = 120.0f;      // canvas units: half the swipe, or the circle's radius
    float periodSeconds = 1.6f; // game seconds per loop
};

class TutorHintsMotion : public engine::Behaviour, public HintMotionSettings {
public:
    explicit TutorHintsMotion(const HintMotionSettings& settings = {})
        : HintMotionSettings(settings) {}

    // The offset from the rest position `seconds` into the loop.
    [[nodiscard]] engine::Vec2 OffsetAt(float seconds) const;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec2 _rest{0.0f};
    float _elapsed = 0.0f;
};

} // namespace game
