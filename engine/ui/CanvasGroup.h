#pragma once
// Group settings for an element and everything below it: the opacity multiplies down the
// tree (a popup fades as one), `interactable` false turns off every button below, and
// `blocksRaycasts` false lets touches pass through the group.
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
public:
    explicit CanvasGroup(float alphaValue = 1.0f) : alpha(alphaValue) {}

    float alpha = 1.0f; // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace engine::ui
