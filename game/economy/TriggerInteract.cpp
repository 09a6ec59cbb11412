/*
 * Turns trigger notices into an interaction target: entering starts a routine that samples the
 * camera's facing angle, and leaving, by notice or by a failed overlap test, ends it. The flag
 * _enter is what keeps the routine looping. The target itself lives in the host that other zones
 * share, so it is compared with this zone's own before it is cleared.
 */
#include "game/economy/TriggerInteract.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/model/IInteractable.h"
#include "game/model/IInteractionHost.h"
#include "game/player/IPlayerBody.h"

#include <cmath>
#include <vector>

namespace game {

namespace {
void SetTarget(IInteractable* target) {
    if (IInteractionHost::Instance != nullptr) {
        IInteractionHost::Instance->SetObjInteract(target);
    }
}
} // namespace

void TriggerInteract::ClearIfOurs() const {
    if (IInteractionHost::Instance != nullptr &&
        IInteractionHost::Instance->GetCurrentInteract() == m_interactable) {
        SetTarget(nullptr);
    }
}

bool TriggerInteract::PlayerStillInside() const {
    const IPlayerBody* player = IPlayerBody::Instance;
    if (player == nullptr || player->Controller() == nullptr || _zone == nullptr) {
        return true; // nothing to tell by: trust the enter and exit notices
    }
    // A collider outside the world has no overlap worth testing, so a switched-off body counts as
    // gone.
    if (!player->Controller()->isInWorld() || !_zone->isInWorld()) {
        return false;
    }
    return _zone->bounds().Intersects(player->Controller()->bounds());
}

void TriggerInteract::Awake() {
    if (m_interactable == nullptr) {
        m_interactable = gameObject().GetComponent<IInteractable>();
    }
    // The first trigger collider found becomes the zone. With none, _zone stays null and only the
    // enter and exit notices decide.
    std::vector<engine::Collider*> colliders;
    gameObject().GetComponents<engine::Collider>(colliders);
    for (engine::Collider* c : colliders) {
        if (c->isTrigger()) {
            _zone = c;
            break;
        }
    }
}

float TriggerInteract::FacingAngle(const engine::Vec3& eye, const engine::Vec3& forward,
                                   const engine::Vec3& target) {
    const engine::Vec3 to = target - eye;
    const float a = glm::length(forward);
    const float b = glm::length(to);
    // Guards the division below. The result of acos lies in 0..180 degrees, so -1 cannot be
    // mistaken for a real angle.
    if (a <= 1e-6f || b <= 1e-6f) {
        return -1.0f;
    }
    // Rounding can push the cosine slightly past 1, where acos would return NaN. A target straight
    // ahead gives 1 and 0 degrees; one directly to the side gives 0 and 90 degrees, which is not
    // faced.
    const float c = glm::clamp(glm::dot(forward, to) / (a * b), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

bool TriggerInteract::IsPlayer(const engine::Collider& other) {
    if (other.gameObject().tag == PLAYER_TAG) {
        return true;
    }
    // The player's body as the player manager knows it counts even when untagged.
    const IPlayerBody* player = IPlayerBody::Instance;
    return player != nullptr && player->Controller() != nullptr &&
           static_cast<const engine::Collider*>(player->Controller()) == &other;
}

void TriggerInteract::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) {
        return;
    }
    _enter = true;
    StartRoutine(Watch());
}

void TriggerInteract::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) {
        Exit();
    }
}

void TriggerInteract::Exit() {
    _enter = false;
    ClearIfOurs();
}

engine::Routine TriggerInteract::Watch() {
    // Remembers what this run last did, so the host is called when the facing changes and not at
    // each look.
    bool targetSet = false;
    while (_enter) {
        if (!PlayerStillInside()) {
            // Moved away without an exit notice (a respawn switches the body off and on).
            Exit();
            break;
        }
        const IPlayerBody* player = IPlayerBody::Instance;
        if (player != nullptr && player->Camera() != nullptr) {
            const float angle = FacingAngle(player->Camera()->position(),
                                            player->Camera()->forward(), transform().position());
            // A negative angle means no direction could be worked out, and the target then stays
            // as it was.
            if (angle >= 0.0f) {
                if (angle < FACING_DEGREES && !targetSet) {
                    SetTarget(m_interactable);
                    targetSet = true;
                } else if (angle >= FACING_DEGREES && targetSet) {
                    ClearIfOurs();
                    targetSet = false;
                }
            }
        }
        // The wait follows the look, so a turn of the head can take up to CHECK_SECONDS to show.
        co_await engine::Wait::Seconds(CHECK_SECONDS);
    }
}

} // namespace game
