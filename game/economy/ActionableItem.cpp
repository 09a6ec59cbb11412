/*
 * Shares the consumables' common part: Start reads and shows the count, and the plain Action()
 * forwards the component's pose to the overridable one.
 */
#include "game/economy/ActionableItem.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

void ActionableItem::Action(const engine::Vec3& /*dir*/, const engine::Vec3& /*pos*/) {}

void ActionableItem::Action() {
    Action(transform().forward(), transform().position());
}

void ActionableItem::Start() {
    m_amount = GetStock();
    if (m_amountUI != nullptr) {
        m_amountUI->text = std::to_string(m_amount);
    }
}

} // namespace game
