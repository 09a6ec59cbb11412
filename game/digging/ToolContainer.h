#pragma once
// One card of the power-up wheel: shows its power-up's icon on a background in the
// power-up's colour.
#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace game {

struct ShovelIncreaseStatSO;

class ToolContainer : public engine::Component {
public:
    const ShovelIncreaseStatSO* m_statSO = nullptr;
    engine::ui::Image* m_image = nullptr;   // the icon
    engine::ui::Image* m_bgImage = nullptr; // tinted with the power-up's colour

    void SetStat(const ShovelIncreaseStatSO* stat);
};

} // namespace game
