#include "game/economy/TriggerInteract.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/state/GameManager.h"
#include "game/state/IInteractable.h"
#include "game/state/PlayerManager.h"

#include <cmath>

namespace game {

namespace {
void SetTarget(IInteractable* target) {
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->SetObjInteract(target);
    }
}
} // namespace

void TriggerInteract::Awake() {
    if (m_interactable == nullptr) {
        m_interactable = gameObject().GetComponent<IInteractable>();
    }
}

float TriggerInteract::FacingAngle(const engine::Vec3& eye, const engine::Vec3& forward,
                                   const engine::Vec3& target) {
    const engine::Vec3 to = target - eye;
    const float a = glm::length(forward);
    const float b = glm::length(to);
    if (a <= 1e-6f || b <= 1e-6f) {
        return -1.0f;
    }
    const float c = glm::clamp(glm::dot(forward, to) / (a * b), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

bool TriggerInteract::IsPlayer(const engine::Collider& other) {
    if (other.gameObject().tag == PLAYER_TAG) {
        return true;
    }
    // The player's body as the player manager knows it counts even when untagged.
    const PlayerManager* player = PlayerManager::Instance;
    return player != nullptr && player->controller != nullptr &&
           static_cast<const engine::Collider*>(player->controller) == &other;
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
    SetTarget(nullptr);
}

engine::Routine TriggerInteract::Watch() {
    bool targetSet = false;
    while (_enter) {
        const PlayerManager* player = PlayerManager::Instance;
        if (player != nullptr && player->cam != nullptr) {
            const float angle = FacingAngle(player->cam->position(), player->cam->forward(),
                                            transform().position());
            if (angle >= 0.0f) {
                if (angle < FACING_DEGREES && !targetSet) {
                    SetTarget(m_interactable);
                    targetSet = true;
                } else if (angle >= FACING_DEGREES && targetSet) {
                    SetTarget(nullptr);
                    targetSet = false;
                }
            }
        }
        co_await engine::Wait::Seconds(CHECK_SECONDS);
    }
}

} // namespace game
