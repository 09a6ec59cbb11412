#include "game/player/TeleportScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "game/player/CharacterMovement.h"

#include <spdlog/spdlog.h>

namespace game {

void TeleportScript::OnTriggerEnter(engine::Collider& other) {
    spdlog::info("ENTEREAD");
    if (m_pos == nullptr) {
        return;
    }
    engine::GameObject& object = other.gameObject();
    // The controller would sweep from the old place to the new one; off, it is simply moved.
    auto* controller = object.GetComponent<engine::CharacterController>();
    if (controller != nullptr) {
        controller->SetEnabled(false);
    }
    object.transform().SetPosition(m_pos->position());
    // The fall ends here: arriving with the speed of a fall through the world would hurt
    // as if the player had landed from it.
    if (controller != nullptr) {
        controller->ResetVelocity();
        controller->SetEnabled(true);
    }
    if (auto* movement = object.GetComponent<CharacterMovement>()) {
        movement->m_ySpeed = 0.0f;
    }
}

} // namespace game
