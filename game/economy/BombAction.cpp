/*
 * Throws one stick per call: checks the stock, takes a stick from a pool, places and turns it,
 * then pushes it. The count drops only once a stick has been found, so a call that finds none
 * costs nothing. Stock is read and changed through Consumables, and the label is rewritten after
 * each change made here.
 */
#include "game/economy/BombAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "game/economy/Consumables.h"
#include "game/economy/ItemMath.h"
#include "game/model/RunStats.h"
#include "game/ores/OrePooler.h"
#include "game/util/ObjectPool.h"

#include <string>

namespace game {

int BombAction::GetStock() {
    return Consumables::DynamiteStock();
}

void BombAction::UpdateAmount(int amount) {
    Consumables::ChangeDynamite(amount);
    m_amount = GetStock();
    if (m_amountUI != nullptr) {
        m_amountUI->text = std::to_string(m_amount);
    }
}

// The assigned pool is used only when both the pooler and the pool are set; with either missing,
// the scene pooler is asked.
engine::GameObject* BombAction::TakeStick() {
    if (m_pooler != nullptr && m_bombPool != nullptr) {
        return &m_pooler->Get(*m_bombPool);
    }
    if (OrePooler* pooler = OrePooler::Instance) {
        return &pooler->Get(pooler->m_bombs);
    }
    return nullptr;
}

// A level look along z with the default offset gives (0, 0.35, 1), of length 1.06, which becomes
// about (0, 0.33, 0.94).
engine::Vec3 BombAction::ThrowDirection(const engine::Vec3& dir) const {
    return NormalizedOrZero(NormalizedOrZero(dir) + m_throwDirOffset);
}

void BombAction::Action(const engine::Vec3& dir, const engine::Vec3& pos) {
    if (GetStock() <= 0) {
        return;
    }
    engine::GameObject* stick = TakeStick();
    if (stick == nullptr) {
        return;
    }
    stick->SetActive(true);
    engine::Transform& t = stick->transform();
    t.SetPosition(pos + transform().forward() * m_throwPosOffset);
    // Forward up, then a random roll about x with the other two angles kept.
    t.SetRotation(FromToRotation(t.forward(), engine::math::UP) * t.rotation());
    std::uniform_real_distribution<float> roll(ROLL_MIN_DEGREES, ROLL_MAX_DEGREES);
    engine::Vec3 euler = t.eulerAngles();
    euler.x = roll(_rng);
    t.SetEulerAngles(euler);
    if (auto* body = stick->GetComponent<engine::RigidBody>()) {
        body->AddForce(ThrowDirection(dir) * m_throwForce, engine::ForceMode::IMPULSE);
    }
    _lastThrown = stick;
    UpdateAmount(-1);
    RunStats::Current().dynamiteThrown++;
}

} // namespace game
