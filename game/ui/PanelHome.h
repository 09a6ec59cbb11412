#pragma once
// The start panel with a play and a settings button. The game starts straight into play,
// so nothing shows this panel and its two handlers deliberately do nothing; it stays as
// the place a title screen would hang on.
#include "game/ui/BasePanel.h"

namespace game {

class ButtonEffectLogic;

class PanelHome : public BasePanel {
public:
    ButtonEffectLogic* btnPlay = nullptr;
    ButtonEffectLogic* btnSetting = nullptr;

    explicit PanelHome(ButtonEffectLogic* play = nullptr, ButtonEffectLogic* setting = nullptr)
        : btnPlay(play), btnSetting(setting) {}

    void PlayGame() {}
    void OpenSetting() {}

protected:
    // Wires the buttons to the handlers.
    void Awake() override;
};

} // namespace game
