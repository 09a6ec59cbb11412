/*
 * On waking, subscribes the play and settings buttons to the panel's handlers, skipping a null
 * button.
 */
#include "game/ui/PanelHome.h"

#include "game/ui/ButtonEffectLogic.h"

namespace game {

void PanelHome::Awake() {
    if (btnPlay != nullptr) {
        btnPlay->onClick.Subscribe([this] { PlayGame(); });
    }
    if (btnSetting != nullptr) {
        btnSetting->onClick.Subscribe([this] { OpenSetting(); });
    }
}

} // namespace game
