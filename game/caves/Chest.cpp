/*
 * Opens a chest once on the player's press and plays the opening out over time. ClickInteract
 * marks it opened, counts it, turns off its solid collider and leaves the interaction zone, then
 * calls OpenChest. That starts the animation and the Opening routine, which waits for the glitter
 * and the clip before OpenDone plays the sound and stops the particles.
 */
#include "game/caves/Chest.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/economy/TriggerInteract.h"
#include "game/model/RunStats.h"
#include "game/monetisation/TrackingEvent.h"
#include "game/ui/ParticleManager.h"
#include "game/ui/SoundManager.h"

#include <utility>
#include <vector>

namespace game {

void Chest::Awake() {
    std::vector<engine::Collider*> colliders;
    gameObject().GetComponents<engine::Collider>(colliders);
    for (engine::Collider* c : colliders) {
        // Takes the first solid collider and skips triggers; a body assigned beforehand is kept.
        if (m_body == nullptr && !c->isTrigger()) {
            m_body = c;
        }
    }
    if (m_zone == nullptr) {
        m_zone = gameObject().GetComponent<TriggerInteract>();
    }
}

void Chest::ClickInteract() {
    if (_opened) {
        return; // a second press in the frame of the first
    }
    _opened = true;
    ++RunStats::Current().chestsOpened;
    if (m_body != nullptr) {
        m_body->SetEnabled(false);
    }
    if (m_zone != nullptr) {
        m_zone->Exit();
    }
    OpenChest(nullptr);
}

// The once-only guard sits in ClickInteract, so a direct call plays the opening again and leaves
// the flag and the run's count alone.
void Chest::OpenChest(std::function<void()> onOpen) {
    if (animator != nullptr) {
        animator->Play(clip, 0.0f);
    }
    StartRoutine(Opening(std::move(onOpen)));
    TrackingEvent::LogFirebase("player_open_chest");
}

// Gives 0 when the animator, controller, state or clip is absent, so Opening goes on to its end
// without a clip to wait for.
float Chest::ClipLength() const {
    if (animator == nullptr || animator->controller() == nullptr) {
        return 0.0f;
    }
    const engine::AnimatorController& c = *animator->controller();
    const int state = c.FindState(clip);
    if (state < 0 || c.states[static_cast<std::size_t>(state)].clip == nullptr) {
        return 0.0f;
    }
    return c.states[static_cast<std::size_t>(state)].clip->length;
}

// The callback is taken by value so that it lives in the routine across the waits.
engine::Routine Chest::Opening(std::function<void()> onOpen) {
    co_await engine::Wait::Seconds(GLITTER_DELAY);
    if (ParticleManager* particles = ParticleManager::Instance) {
        // Straight up: a negative pitch looks up.
        particles->PlayParticleAtPosition(transform().position(), {-90.0f, 0.0f, 0.0f},
                                          particles->m_goldParticle);
    }
    // The whole clip length is waited after the glitter delay, so a 0.9 s clip finishes opening at
    // GLITTER_DELAY + 0.9 s.
    co_await engine::Wait::Seconds(ClipLength());
    // ClickInteract passes nullptr, and calling an empty std::function would throw.
    if (onOpen) {
        onOpen();
    }
    OpenDone();
}

void Chest::OpenDone() {
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayShot(sound->m_openChest);
    }
    if (ParticleManager* particles = ParticleManager::Instance) {
        particles->StopParticle(particles->m_goldParticle,
                                engine::ParticleStopBehavior::STOP_EMITTING);
    }
}

} // namespace game
