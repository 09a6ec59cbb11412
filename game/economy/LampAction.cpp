/*
 * Spends one lamp from the stock to place a pooled lamp where a ray from this component lands. The
 * count itself lives in Consumables; m_amount and the label are copies that UpdateAmount renews.
 * Action changes the stock last, so an attempt that fails on the way costs nothing.
 */
#include "game/economy/LampAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "game/economy/Consumables.h"
#include "game/economy/IEconomyHost.h"
#include "game/economy/ItemMath.h"
#include "game/model/RunStats.h"
#include "game/ores/OrePooler.h"
#include "game/util/ObjectPool.h"

#include <string>

namespace game {

int LampAction::GetStock() {
    return Consumables::LampStock();
}

void LampAction::UpdateAmount(int amount) {
    Consumables::ChangeLamp(amount);
    // Read back from Consumables rather than added up here, so the label shows the stock as it was
    // stored.
    m_amount = GetStock();
    if (m_amountUI != nullptr) {
        m_amountUI->text = std::to_string(m_amount);
    }
}

engine::GameObject* LampAction::TakeLamp() {
    // The designer's pool is used only when both pointers are set; one alone falls through to the
    // scene pooler.
    if (m_pooler != nullptr && m_lampPool != nullptr) {
        return &m_pooler->Get(*m_lampPool);
    }
    if (OrePooler* pooler = OrePooler::Instance) {
        return &pooler->Get(pooler->m_lamps);
    }
    return nullptr;
}

void LampAction::Action(const engine::Vec3& /*dir*/, const engine::Vec3& /*pos*/) {
    if (GetStock() <= 0) {
        return;
    }
    engine::RaycastHit hit;
    // Triggers are ignored, so a lamp can't stick to an invisible zone in front of the wall.
    if (!engine::Physics::Raycast(transform().position(), transform().forward(), m_placeRange,
                                  m_placeLayer, hit, engine::QueryTriggers::IGNORE)) {
        return;
    }
    // Taken only after the ray has hit, so a miss leaves the pool untouched.
    engine::GameObject* lamp = TakeLamp();
    if (lamp == nullptr) {
        return;
    }
    lamp->SetActive(true);
    lamp->transform().SetPositionAndRotation(hit.point,
                                             FromToRotation(engine::math::UP, hit.normal));
    _lastPlaced = lamp;
    if (IEconomyHost::Instance != nullptr) {
        IEconomyHost::Instance->BufferLamp(lamp->transform());
    }
    UpdateAmount(-1);
    RunStats::Current().lampsPlaced++;
}

} // namespace game
