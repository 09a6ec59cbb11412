#pragma once
// One row of the reward popup: the reward's icon and its amount ("x{0}").
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/caves/TypeReward.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game {

class ItemReward : public engine::Component {
public:
    engine::ui::Text* txtAmount = nullptr;
    engine::ui::Image* icon = nullptr; // optional: tinted for the line's kind

    // Shows the line (or hides the row for an amount of 0 or less).
    void Set(TypeReward type, int amount);
    void Hide();

    [[nodiscard]] static engine::Color IconColor(TypeReward type);
};

} // namespace game
