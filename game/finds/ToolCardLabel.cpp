/*
 * Start writes the translated name of the power-up on the same object's ToolContainer; a missing
 * text, card or power-up leaves the label as it was.
 */
#include "game/finds/ToolCardLabel.h"

#include "engine/core/GameObject.h"
#include "engine/locale/Locale.h"
#include "engine/ui/Text.h"
#include "game/digging/ShovelIncreaseStatSO.h"
#include "game/digging/ToolContainer.h"

namespace game {

void ToolCardLabel::Start() {
    const auto* card = gameObject().GetComponent<ToolContainer>();
    if (m_text != nullptr && card != nullptr && card->m_statSO != nullptr) {
        m_text->text = engine::Locale::Translate(card->m_statSO->DisplayName());
    }
}

} // namespace game
