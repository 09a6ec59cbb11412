/*
 * Treats drilling as one on/off state. SetDrillState changes the animator flag, the dig routine,
 * the loop sound and the dust together, and while the state is on DrillRoutine repeats wait,
 * pickup, battery check and dig. The routine handle and m_isDrilling are shared between the two,
 * because the routine also turns the drill off itself when the battery check fails.
 */
#include "game/digging/DrillScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/digging/HudLink.h"
#include "game/ui/SoundManager.h"

namespace game {

bool DrillScript::AttemptDig() {
    return CheckBattery();
}

// Only moves the spray to the hit; SetDrillState and DrillRoutine decide when it plays or stops.
void DrillScript::PlayEffect(const engine::RaycastHit& hit) {
    if (m_hitParticle != nullptr) {
        m_hitParticle->transform().SetPosition(hit.point);
    }
}

void DrillScript::OnDisable() {
    SetDrillState(false);
    DigToolBase::OnDisable();
}

void DrillScript::SetDrillState(bool isDrilling) {
    // Asking for the state already held does nothing, so a repeated call cannot start a second
    // routine or restart the loop sound.
    if (isDrilling == m_isDrilling) {
        return;
    }
    m_isDrilling = isDrilling;
    if (m_animator != nullptr) {
        m_animator->SetBool(DRILLING_PARAMETER, isDrilling);
    }
    SoundManager* sound = SoundManager::Instance;
    if (isDrilling) {
        if (_drillRoutine.valid()) {
            StopRoutine(_drillRoutine);
        }
        _drillRoutine = StartRoutine(DrillRoutine());
        if (sound != nullptr) {
            sound->PlayLoop(sound->m_drill, 1.0f);
        }
        // The shared dust takes the place of whatever spray was set; without it the previous
        // m_hitParticle, possibly null, stays in use.
        if (engine::ParticleSystem* shared = HudLink::ContinuousDust()) {
            m_hitParticle = shared;
        }
        if (m_hitParticle != nullptr) {
            HudLink::PlayAt(*m_hitParticle, transform().position(), {-90.0f, 0.0f, 0.0f});
        }
    } else {
        if (_drillRoutine.valid()) {
            StopRoutine(_drillRoutine);
            _drillRoutine = {};
        }
        if (sound != nullptr) {
            sound->StopLoop(sound->m_drill);
        }
        if (m_hitParticle != nullptr) {
            m_hitParticle->Stop();
        }
    }
}

engine::Routine DrillScript::DrillRoutine() {
    while (true) {
        // The interval is read when each wait starts: a speed upgrade applies from the next.
        co_await engine::Wait::Seconds(m_drillInterval);
        AttemptPickup();
        if (!AttemptDig()) {
            TurnOffHudAutoDig();
            _drillRoutine = {}; // forgotten first, so turning off does not stop this routine
            SetDrillState(false);
            co_return;
        }
        const bool dug = Dig();
        if (m_hitParticle != nullptr) {
            // Play is called only on a stopped spray, so a run of successful digs keeps one spray
            // going instead of restarting it at each interval.
            if (dug && !m_hitParticle->isPlaying()) {
                m_hitParticle->Play();
            } else if (!dug) {
                m_hitParticle->Stop();
            }
        }
    }
}

} // namespace game
