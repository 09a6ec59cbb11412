#pragma once
// The tools' animator controllers, made in code from the swing timing.
//
// Shovel: parameter "speed" (float, 1); states "Idle" (rest, no clip) and "DigAnim" (the
// swing, scaled by "speed"); DigAnim falls back to Idle at its end. The swing clip moves the
// model's "Swing" child: a wind-up that lifts and draws the blade back, a fast strike that
// drives it forward and down to the hit moment, a follow-through, and a recovery to rest;
// its events are "PerformDig" at the hit, "TurnOffSoil" and "EndDig".
//
// Drill: parameter "drilling" (bool); states "Idle" and "Drill", whose looping clip spins
// the model's "Body/Bit" child about its axis (+z) and shakes "Body" sideways.
#include "engine/core/Math.h"

#include <memory>

namespace engine {
class AnimatorController;
}

namespace game {

struct SwingTiming;
struct DrillLook;

// The shovel's rest pose, which the builder gives the "Swing" child (the clip starts and
// ends there). Degrees and metres, local to the model.
struct ShovelPose {
    engine::Vec3 euler;    // pitch (positive tips the blade down), yaw, roll
    engine::Vec3 position; // offset of the hands
};
[[nodiscard]] ShovelPose ShovelRestPose();

[[nodiscard]] std::shared_ptr<engine::AnimatorController>
MakeShovelController(const SwingTiming& timing);
[[nodiscard]] std::shared_ptr<engine::AnimatorController>
MakeDrillController(const DrillLook& look);

} // namespace game
