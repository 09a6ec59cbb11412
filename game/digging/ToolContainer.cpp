/*
 * Puts a power-up on a wheel card; a null one clears only the stored pointer, and the card keeps
 * its last look.
 */
#include "game/digging/ToolContainer.h"

#include "engine/ui/Image.h"
#include "game/digging/ShovelIncreaseStatSO.h"

namespace game {

void ToolContainer::SetStat(const ShovelIncreaseStatSO* stat) {
    m_statSO = stat;
    if (stat == nullptr) {
        return;
    }
    if (m_image != nullptr) {
        m_image->texture = stat->m_displaySprite;
    }
    if (m_bgImage != nullptr) {
        m_bgImage->color = stat->m_color;
    }
}

} // namespace game
