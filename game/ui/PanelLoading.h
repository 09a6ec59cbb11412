#pragma once
// The game scene's own loading panel: shown, its bar fills from empty to full over four
// seconds, then it hides itself. Nothing in the game shows it; it is there for the designer.
#include "engine/tween/Tween.h"
#include "game/ui/BasePanel.h"

namespace engine::ui {
class Image;
}

namespace game {

class PanelLoading : public BasePanel {
public:
    static constexpr float FILL_SECONDS = 4.0f;

    engine::ui::Image* fillLoading = nullptr; // the bar (fill amount 0..1)

    void Show() override;

protected:
    void OnDestroy() override;

private:
    engine::Tween _fill;
};

} // namespace game
