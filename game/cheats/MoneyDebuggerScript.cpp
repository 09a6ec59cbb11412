/*
 * Adds a typed amount to the player's money when its button is clicked. Start subscribes to the
 * button on the same object, and SetMoney parses the text and passes it to the HUD.
 */
#include "game/cheats/MoneyDebuggerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/cheats/CheatText.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

#include <cstdio>

namespace game {

void MoneyDebuggerScript::Start() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>()) {
        // The click handler may outlive this script, so it tests its reference.
        button->onClick.Subscribe([self = engine::Ref<MoneyDebuggerScript>(this)] {
            if (self) {
                self->SetMoney();
            }
        });
    }
}

void MoneyDebuggerScript::SetMoney() {
    const std::string text = m_inputField != nullptr ? m_inputField->text() : std::string();
    const std::optional<int> amount = ParseWholeNumber(text);
    if (!amount) {
        std::fprintf(stderr, "orevein: money field: \"%s\" is not a whole number\n", text.c_str());
        return;
    }
    // Looked up at each click, so a HUD registered later is still found.
    PanelGP* hud = m_hud != nullptr                 ? m_hud
                   : UIManager::Instance != nullptr ? UIManager::Instance->panelGameplay
                                                    : nullptr;
    if (hud != nullptr) {
        static_cast<void>(hud->SetupMoney(*amount));
    }
}

} // namespace game
