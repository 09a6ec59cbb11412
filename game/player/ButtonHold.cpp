#include "game/player/ButtonHold.h"

namespace game {

void ButtonHold::OnPointerDown(const engine::ui::PointerEventData& /*event*/) {
    m_isHolding = true;
}

void ButtonHold::OnPointerUp(const engine::ui::PointerEventData& /*event*/) {
    m_isHolding = false;
}

void ButtonHold::Update() {
    if (!m_isHolding) {
        return;
    }
    for (const auto& action : m_onHold) {
        if (action) {
            action();
        }
    }
}

void ButtonHold::OnDisable() {
    // A hidden button gets no release; do not keep repeating behind the player's back.
    m_isHolding = false;
}

} // namespace game
