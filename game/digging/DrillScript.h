#pragma once
// The drill: replaces the shovel for good at the radius upgrade's swap level. It runs
// continuously: the dig button and the auto-dig switch both turn it on and off, and while
// it runs it digs once every m_drillInterval seconds, the first one interval after it
// starts. A loop sound plays and dust sprays at the bit while digs succeed.
//
// Animator contract (see ToolAnimations.h): a bool parameter "drilling".
#include "engine/core/Routine.h"
#include "game/digging/DigToolBase.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class DrillScript : public DigToolBase {
public:
    static constexpr const char* DRILLING_PARAMETER = "drilling";

    DrillScript(const DigToolSettings& settings = {}, float drillInterval = 0.25f)
        : DigToolBase(settings), m_drillInterval(drillInterval) {}

    bool m_isDrilling = false;
    float m_drillInterval; // seconds between two digs; the drill speed upgrade writes it
    engine::ParticleSystem* m_hitParticle = nullptr; // the spray at the bit while digging

    void PerformDigMobile() override { SetDrillState(!m_isDrilling); }
    void SwitchAutoDigState() override { SetDrillState(!m_isDrilling); }
    // True while the battery holds at least 0.01; otherwise "Battery Empty" and the popup.
    bool AttemptDig() override;
    void PlayEffect(const engine::RaycastHit& hit) override;
    void SetToolSpeed(float speed) override { m_drillInterval = speed; }
    [[nodiscard]] float GetToolSpeed() const override { return m_drillInterval; }

    void SetDrillState(bool isDrilling);
    [[nodiscard]] bool isRoutineRunning() const { return _drillRoutine.valid(); }

protected:
    // The base's (bonuses back to 0, routines stopped), and the drill turned off so its
    // loop sound and dust do not outlive it.
    void OnDisable() override;

private:
    engine::Routine DrillRoutine();
    engine::RoutineHandle _drillRoutine;
};

} // namespace game
