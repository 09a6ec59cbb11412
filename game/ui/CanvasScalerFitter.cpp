/*
 * Derives the canvas's width/height match from the UI system's screen size and the reference size;
 * without a canvas or UI system nothing changes.
 */
#include "game/ui/CanvasScalerFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace game {

void CanvasScalerFitter::Fit() {
    auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::Current();
    if (canvas == nullptr || ui == nullptr) {
        return;
    }
    canvas->matchWidthOrHeight = engine::ui::ScreenFitMatch(ui->screenSize(), {width, height});
}

} // namespace game
