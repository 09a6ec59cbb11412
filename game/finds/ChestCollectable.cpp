/*
 * Collecting a chest only releases it: the trigger goes off, physics moves the body and its
 * interactable becomes the target; no reward is granted here.
 */
#include "game/finds/ChestCollectable.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/model/IInteractionHost.h"

namespace game {

void ChestCollectable::Collect() {
    if (m_triggerCollider != nullptr) {
        m_triggerCollider->SetEnabled(false);
    }
    if (m_rb != nullptr) {
        m_rb->SetKinematic(false);
    }
    if (IInteractionHost::Instance != nullptr) {
        IInteractionHost::Instance->SetObjInteract(m_interactable);
    }
}

} // namespace game
