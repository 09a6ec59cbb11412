#pragma once
// A developer's money field: on its first frame it makes its own button set money, adding
// the whole number typed in the field through the HUD's SetupMoney. Any other text changes
// nothing (the reason goes to the debug log).
#include "engine/core/Behaviour.h"

namespace engine::ui {
class InputField;
}

namespace game {

class PanelGP;

class MoneyDebuggerScript : public engine::Behaviour {
public:
    engine::ui::InputField* m_inputField = nullptr;
    PanelGP* m_hud = nullptr; // null: the UI manager's HUD

    void SetMoney();

protected:
    void Start() override;
};

} // namespace game
