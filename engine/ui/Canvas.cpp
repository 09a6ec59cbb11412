#include "engine/ui/Canvas.h"

#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaleFactor(Vec2 screenPixels, const CanvasSettings& settings) {
    if (settings.scaleMode == CanvasScaleMode::CONSTANT_PIXEL_SIZE) {
        return settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    }
    const Vec2 ref = glm::max(settings.referenceResolution, Vec2(1.0f));
    const Vec2 screen = glm::max(screenPixels, Vec2(1.0f));
    const float match = std::clamp(settings.matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving equal steps: a width ratio of 2 and a height
    // ratio of 0.5 at match 0.5 give 2^0 = 1, where a plain average would give 1.25.
    const float logW = std::log2(screen.x / ref.x);
    const float logH = std::log2(screen.y / ref.y);
    return std::exp2(logW + (logH - logW) * match);
}

float ScreenFitMatch(Vec2 screenPixels, Vec2 referenceResolution) {
    if (screenPixels.y <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float screenAspect = screenPixels.x / screenPixels.y;
    const float referenceAspect = referenceResolution.x / referenceResolution.y;
    return screenAspect >= referenceAspect ? 1.0f : 0.0f;
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) {
        ui->Register(*this);
    }
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) {
        ui->Unregister(*this);
    }
}

} // namespace engine::ui
