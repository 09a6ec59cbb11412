#pragma once
// The digging tools' calls into the HUD, the notices and the shared effects, each through
// its single instance with a null check, so the tools also run without a HUD (tests,
// headless bots).
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class HudLink {
public:
    HudLink() = delete;

    // A dig attempt failed: when the HUD's auto-dig switch is on, the HUD turns it off,
    // which switches the current tool's auto-dig off as well.
    static void TurnOffAutoDig();
    // "Battery Empty" as a warning notice, and the battery refill popup.
    static void ShowBatteryEmpty();
    // The shared dust puff at a shovel hit, turned by `euler` (degrees); false when there
    // is no particle manager to play it.
    static bool PlayDust(const engine::Vec3& position, const engine::Vec3& euler);
    // The shared continuous dust of the drill, or null when there is no particle manager.
    [[nodiscard]] static engine::ParticleSystem* ContinuousDust();
    // Moves `particle` to `position`, turns it by `euler` and plays it.
    static void PlayAt(engine::ParticleSystem& particle, const engine::Vec3& position,
                       const engine::Vec3& euler);
};

} // namespace game
