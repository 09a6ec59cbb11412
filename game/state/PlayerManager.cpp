/*
 * Publishes one manager through two static pointers, its own and the IPlayerBody one, and passes
 * switch and respawn requests to the parts AttachPlayer stored. A part that is null is skipped.
 * ResetPlayer moves the body and ends in SetPlayerActiveState, so a respawn also switches the dig
 * tool and the movement back on.
 */
#include "game/state/PlayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/digging/DigToolManager.h"
#include "game/player/CharacterMovement.h"
#include "game/player/PlayerBuilder.h"

namespace game {

void PlayerManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    IPlayerBody::Instance = this;
}

void PlayerManager::OnDestroy() {
    // A duplicate turned away by Awake never set these pointers; the comparisons keep its
    // destruction from clearing the first manager's.
    if (Instance == this) {
        Instance = nullptr;
    }
    if (IPlayerBody::Instance == this) {
        IPlayerBody::Instance = nullptr;
    }
}

void PlayerManager::AttachPlayer(const PlayerObjects& player) {
    cam = player.camera;
    characterMovement = player.movement;
    controller = player.controller;
}

void PlayerManager::SetPlayerActiveState(bool state) {
    if (controller != nullptr) {
        controller->SetEnabled(state);
    }
    if (DigToolManager::Instance != nullptr) {
        DigToolManager::Instance->SetDigtoolState(state);
    }
    if (characterMovement != nullptr) {
        characterMovement->SetEnabled(state);
    }
}

void PlayerManager::ResetPlayer() {
    if (controller != nullptr) {
        controller->SetEnabled(false);
        // Without a respawn point the body stays where it is and is still switched on.
        if (m_respawnPos != nullptr) {
            controller->transform().SetPosition(m_respawnPos->position());
        }
        controller->SetEnabled(true);
    }
    SetPlayerActiveState(true);
}

} // namespace game
