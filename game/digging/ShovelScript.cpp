/*
 * Starts shovel swings and keeps the animator's speed parameter in step with the dig speed and its
 * bonus. m_canDig is the gate: AttemptDig closes it when a swing begins, and ShovelContainerScript
 * reopens it at the swing's end. During auto-dig the gate is ignored and taps only refill
 * m_combinedDiggingBuffer.
 */
#include "game/digging/ShovelScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/digging/HudLink.h"
#include "game/ui/SoundManager.h"

#include <cmath>

namespace game {

namespace {

// An up vector that is not parallel to `forward`.
engine::Vec3 FallbackUp(const engine::Vec3& forward) {
    // A flat floor's normal (0, 1, 0) gets the z axis, a wall's normal (1, 0, 0) the y axis.
    return std::abs(forward.y) > 0.95f ? engine::Vec3(0.0f, 0.0f, 1.0f)
                                       : engine::Vec3(0.0f, 1.0f, 0.0f);
}

} // namespace

void ShovelScript::OnEnable() {
    m_isAutoDigging = false;
    if (m_animator != nullptr) {
        m_animator->SetEnabled(true);
    }
}

void ShovelScript::OnDisable() {
    StopAllRoutines();
    if (m_animator != nullptr) {
        m_animator->SetEnabled(false);
    }
    // Disabling the animator can cut a swing off before its end event, so the gate is reopened
    // here; otherwise the shovel could come back unable to dig.
    m_canDig = true;
    m_combinedDiggingBuffer = 0;
}

void ShovelScript::Start() {
    m_canDig = true;
    if (m_animator != nullptr) {
        m_animator->keepStateOnDisable = false;
        // Includes the bonus because SetStatDict may have run before this: a speed of 1 with a
        // bonus of 0.5 gives 1.5.
        m_animator->SetFloat(SPEED_PARAMETER, m_digAnimationSpeed + Bonus(StatEnum::SPEED));
    }
    DigToolBase::Start();
}

void ShovelScript::SetStatDict(const StatDict& statsIncrease) {
    // The base call comes first, since Bonus below has to see the new stats.
    DigToolBase::SetStatDict(statsIncrease);
    if (m_animator != nullptr) {
        m_animator->SetFloat(SPEED_PARAMETER, m_digAnimationSpeed + Bonus(StatEnum::SPEED));
    }
}

void ShovelScript::ResetStat() {
    DigToolBase::ResetStat();
    if (m_animator != nullptr) {
        m_animator->SetFloat(SPEED_PARAMETER, m_digAnimationSpeed);
    }
}

void ShovelScript::SetDigAnimationSpeed(float speed) {
    m_digAnimationSpeed = speed;
    if (m_animator != nullptr) {
        m_animator->SetFloat(SPEED_PARAMETER, speed);
    }
}

void ShovelScript::PerformDigMobile() {
    if (!m_isAutoDigging) {
        AttemptDig();
    } else {
        m_combinedDiggingBuffer = 2; // a tap always means the next two swings, never more
    }
}

bool ShovelScript::AttemptDig() {
    // Comes before the checks, so a tap in mid-swing or on an empty battery still tries a pickup.
    AttemptPickup();
    // Auto-dig passes even with m_canDig false, because EndDig chains the next swing without
    // reopening the gate.
    if (!m_canDig && !m_isAutoDigging) {
        return false; // a swing is in progress
    }
    if (!CheckBattery()) {
        return false;
    }
    if (m_animator != nullptr) {
        m_animator->CrossFadeInFixedTime(SWING_STATE, SWING_FADE);
    }
    m_canDig = false;
    return true;
}

void ShovelScript::PlaySoundEffect() {
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayShot(sound->m_digClip, 1.0f);
    }
}

void ShovelScript::PlayEffect(const engine::RaycastHit& hit) {
    // The shared puff takes the normal's components as its angles, as the effect was made.
    if (HudLink::PlayDust(hit.point, hit.normal)) {
        return;
    }
    if (m_fallbackDust != nullptr) {
        // Our own puff: its cone (+z) along the surface normal.
        m_fallbackDust->transform().SetPosition(hit.point);
        m_fallbackDust->transform().SetRotation(
            engine::math::LookRotation(hit.normal, FallbackUp(hit.normal)));
        m_fallbackDust->Play();
    }
}

} // namespace game
