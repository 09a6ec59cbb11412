/*
 * Subscribes to one animator state and, on each entry, either spends a queued tap on a faster
 * swing or resets the shovel to ready.
 */
#include "game/digging/DigBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/digging/ShovelScript.h"

namespace game {

void DigBehaviour::Start() {
    engine::Animator* animator =
        m_animator != nullptr ? m_animator : gameObject().GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    // Kept as a Ref because the animator may be gone by OnDestroy, which unsubscribes only if Get
    // still returns it.
    _subscribed = engine::Ref<engine::Animator>(animator);
    _token = animator->OnStateEnter(m_state, [this](engine::Animator& a) { OnStateEnter(a); });
}

void DigBehaviour::OnDestroy() {
    if (engine::Animator* animator = _subscribed.Get()) {
        animator->Unsubscribe(_token);
    }
    _subscribed = nullptr;
}

void DigBehaviour::OnStateEnter(engine::Animator& animator) {
    if (m_shovelScript == nullptr) {
        return;
    }
    ShovelScript& shovel = *m_shovelScript;
    if (shovel.m_isAutoDigging) {
        // With two taps queued, two entries run at COMBINED_SPEED and the third returns to normal
        // speed.
        if (shovel.m_combinedDiggingBuffer > 0) {
            --shovel.m_combinedDiggingBuffer;
            animator.SetSpeed(COMBINED_SPEED);
        } else {
            animator.SetSpeed(1.0f);
        }
    } else {
        shovel.m_canDig = true;
        shovel.m_combinedDiggingBuffer = 0;
        animator.SetSpeed(1.0f);
    }
}

} // namespace game
