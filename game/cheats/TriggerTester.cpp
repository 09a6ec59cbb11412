/*
 * Enabling the component starts a sample that gathers trigger entries until the end-of-frame step
 * switches it off.
 */
#include "game/cheats/TriggerTester.h"

#include "engine/physics/Collider.h"

namespace game {

void TriggerTester::OnEnable() {
    // Emptied before the trigger is turned on, so no entry of the new sample is lost.
    m_colliders.clear();
    if (m_triggerCollider != nullptr) {
        m_triggerCollider->SetEnabled(true);
    }
    StartRoutine(SampleRoutine());
}

void TriggerTester::OnTriggerEnter(engine::Collider& other) {
    m_colliders.push_back(&other);
}

engine::Routine TriggerTester::SampleRoutine() {
    co_await engine::Wait::EndOfFrame();
    if (m_triggerCollider != nullptr) {
        m_triggerCollider->SetEnabled(false);
    }
    SetEnabled(false);
}

} // namespace game
