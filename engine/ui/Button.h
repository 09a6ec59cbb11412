#pragma once
// A push button: tinted by its state, `onClick` when a finger that went down on it lifts
// over it. Subclasses (a button with a press effect and a sound) override the pointer
// calls and call these first.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<void()> onClick;

    void OnPointerClick(const PointerEventData& event) override;
    // Clicks it from code (bots, keyboard shortcuts), if it is interactable.
    void Press();
};

} // namespace engine::ui
