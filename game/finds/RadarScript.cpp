/*
 * Switches the model only when the count leaves zero or returns to it, so overlapping detectors
 * cannot hide it early.
 */
#include "game/finds/RadarScript.h"

#include "engine/core/GameObject.h"

namespace game {

void RadarScript::SetSubState(int m) {
    if (m > 0 && m_subbers == 0 && m_radar != nullptr) {
        m_radar->SetActive(true);
    }
    m_subbers += m;
    if (m_subbers == 0 && m_radar != nullptr) {
        m_radar->SetActive(false);
    }
}

} // namespace game
