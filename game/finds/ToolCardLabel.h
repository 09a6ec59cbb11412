#pragma once
// The name on a card of the power-up wheel: the translated title of the card's power-up,
// written once the wheel has given the card its power-up.
#include "engine/core/Behaviour.h"

namespace engine::ui {
class Text;
}

namespace game {

class ToolCardLabel : public engine::Behaviour {
public:
    engine::ui::Text* m_text = nullptr;

protected:
    void Start() override;
};

} // namespace game
