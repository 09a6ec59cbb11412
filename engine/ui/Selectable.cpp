/*
 * Derives one of four states from the interactable switches and the finger counts, and fades a
 * graphic's tint towards that state's colour. Pointer events change the counts and call ApplyTint,
 * which starts a fade; Update calls it again and then advances the fade. Start and OnDisable set
 * the tint without fading.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

bool Selectable::IsInteractable() const {
    if (!interactable) {
        return false;
    }
    const auto* rt = gameObject().GetComponent<RectTransform>();
    return rt == nullptr || rt->groupInteractable();
}

SelectableState Selectable::state() const {
    if (!IsInteractable()) {
        return SelectableState::DISABLED;
    }
    // A press shows only while something hovers, so a finger sliding off its captured widget drops
    // the pressed look and regains it on return.
    if (_pressCount > 0 && _hoverCount > 0) {
        return SelectableState::PRESSED;
    }
    if (_hoverCount > 0) {
        return SelectableState::HIGHLIGHTED;
    }
    return SelectableState::NORMAL;
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) {
        return g;
    }
    return gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    ++_hoverCount;
    ApplyTint(false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    // OnDisable zeroes the counts, so an exit arriving afterwards must not take them below zero.
    _hoverCount = std::max(0, _hoverCount - 1);
    ApplyTint(false);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    ++_pressCount;
    ApplyTint(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pressCount = std::max(0, _pressCount - 1);
    ApplyTint(false);
}

void Selectable::Start() {
    ApplyTint(true);
}

void Selectable::ApplyTint(bool instant) {
    Color target = colors.normal;
    switch (state()) {
    case SelectableState::NORMAL:
        break;
    case SelectableState::HIGHLIGHTED:
        target = colors.highlighted;
        break;
    case SelectableState::PRESSED:
        target = colors.pressed;
        break;
    case SelectableState::DISABLED:
        target = colors.disabled;
        break;
    }
    Graphic* g = Target();
    if (g == nullptr || !tintTarget) {
        return;
    }
    // Update calls this repeatedly; without this return each call would restart the running fade.
    if (target == _tintTo && !instant) {
        return;
    }
    // Fading from the tint now shown keeps an interrupted fade from jumping.
    _tintFrom = instant ? target : g->tint;
    _tintTo = target;
    // A time equal to fadeSeconds marks the fade as finished, so Update returns before dividing by
    // a zero fadeSeconds.
    _tintTime = instant || colors.fadeSeconds <= 0.0f ? colors.fadeSeconds : 0.0f;
    if (instant || colors.fadeSeconds <= 0.0f) {
        g->tint = target;
    }
}

void Selectable::Update() {
    // The interactable switch and the groups can change at any time.
    ApplyTint(false);
    Graphic* g = Target();
    if (g == nullptr || !tintTarget || _tintTime >= colors.fadeSeconds) {
        return;
    }
    _tintTime += Time::unscaledDeltaTime();
    // With a fade of 0.08 s, a first frame of 0.02 s gives t = 0.25.
    const float t = std::clamp(_tintTime / colors.fadeSeconds, 0.0f, 1.0f);
    g->tint = _tintFrom + (_tintTo - _tintFrom) * t;
}

void Selectable::OnDisable() {
    _hoverCount = 0;
    _pressCount = 0;
    if (Graphic* g = Target(); g != nullptr && tintTarget) {
        // Recording normal as the goal lets the next ApplyTint notice a differing state, such as
        // disabled, and fade to it.
        _tintTo = _tintFrom = g->tint = colors.normal;
        _tintTime = colors.fadeSeconds;
    }
}

} // namespace engine::ui
