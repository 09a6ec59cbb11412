#pragma once
// One stat row of the power-up offer: the tool's value now and with the power-up.
#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace game {

class ItemPowerup : public engine::Component {
public:
    engine::ui::Text* m_beforeText = nullptr;
    engine::ui::Text* m_afterText = nullptr;
};

} // namespace game
