#pragma once
// Shows a fraction on a bar: its image's fill amount. Bound to a value's change event.
#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace game {

class ValueUpdater : public engine::Component {
public:
    explicit ValueUpdater(engine::ui::Image* bar = nullptr) : m_bar(bar) {}

    engine::ui::Image* m_bar;

    void SetBarScale(float percentage);
};

} // namespace game
