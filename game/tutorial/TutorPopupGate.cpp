/*
 * Works out the hold afresh on every Apply and changes only the layer's opacity, never its active
 * state.
 */
#include "game/tutorial/TutorPopupGate.h"

#include "engine/ui/CanvasGroup.h"
#include "game/monetisation/RatePrompt.h"
#include "game/ui/BasePopup.h"

namespace game {

void TutorPopupGate::Apply() {
    _holding = BasePopup::AnyShown() || RatePrompt::popupShowing;
    if (m_layer != nullptr) {
        m_layer->alpha = _holding ? 0.0f : 1.0f;
    }
}

} // namespace game
