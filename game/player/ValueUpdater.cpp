/*
 * Passes a fraction to the bar image as it is, without clamping.
 */
#include "game/player/ValueUpdater.h"

#include "engine/ui/Image.h"

namespace game {

void ValueUpdater::SetBarScale(float percentage) {
    if (m_bar != nullptr) {
        m_bar->fillAmount = percentage;
    }
}

} // namespace game
