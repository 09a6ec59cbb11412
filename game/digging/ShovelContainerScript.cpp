/*
 * Connects the swing's animation events to the shovel and closes the auto-dig loop. EndDig calls
 * AttemptDig, which starts the next swing, whose events come back here. With auto-dig off, EndDig
 * sets m_canDig instead, so the next tap can start a swing.
 */
#include "game/digging/ShovelContainerScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/digging/CameraKick.h"
#include "game/digging/HudLink.h"
#include "game/digging/ShovelScript.h"

namespace game {

void ShovelContainerScript::Start() {
    if (m_animator == nullptr) {
        return;
    }
    _subscribed = engine::Ref<engine::Animator>(m_animator);
    _tokens[0] =
        m_animator->OnEvent(HIT_EVENT, [this](const engine::AnimationEvent&) { PerformDig(); });
    _tokens[1] = m_animator->OnEvent(SOIL_OFF_EVENT,
                                     [this](const engine::AnimationEvent&) { TurnOffSoil(); });
    _tokens[2] =
        m_animator->OnEvent(END_EVENT, [this](const engine::AnimationEvent&) { EndDig(); });
}

void ShovelContainerScript::OnDestroy() {
    // The handlers capture this, so they must not outlive the script. _subscribed still names the
    // animator they were added to, even if m_animator has been changed since.
    if (engine::Animator* animator = _subscribed.Get()) {
        for (engine::EventToken token : _tokens) {
            animator->Unsubscribe(token);
        }
    }
    _subscribed = nullptr;
}

void ShovelContainerScript::PerformDig() {
    if (m_shovelScript == nullptr) {
        return;
    }
    if (m_shovelScript->Dig()) {
        if (m_dirt != nullptr) {
            m_dirt->SetActive(true);
        }
        if (m_cameraKick != nullptr) {
            m_cameraKick->Kick();
        }
        m_shovelScript->PlaySoundEffect();
    }
}

void ShovelContainerScript::TurnOffSoil() {
    if (m_dirt != nullptr) {
        m_dirt->SetActive(false);
    }
}

void ShovelContainerScript::EndDig() {
    if (m_shovelScript == nullptr) {
        return;
    }
    ShovelScript& shovel = *m_shovelScript;
    float speed = 1.0f;
    if (shovel.m_isAutoDigging) {
        // A tap sets the buffer to 2: two calls use the combined speed and leave 1, then 0, and
        // the third returns to speed 1.
        if (shovel.m_combinedDiggingBuffer > 0) {
            speed = m_combinedDiggingSpeedScaling;
            --shovel.m_combinedDiggingBuffer;
        }
        // No swing was started, so no later end event would set m_canDig; it is set here.
        if (!shovel.AttemptDig()) {
            HudLink::TurnOffAutoDig();
            shovel.m_canDig = true;
        }
    } else {
        shovel.m_combinedDiggingBuffer = 0;
        shovel.m_canDig = true;
    }
    if (m_animator != nullptr && m_animator->speed() != speed) {
        m_animator->SetSpeed(speed);
    }
}

} // namespace game
