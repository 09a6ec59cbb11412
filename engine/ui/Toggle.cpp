/*
 * Keeps the switch's state and its two look objects in step: clicks and code both go through
 * SetIsOn, which stores, refreshes the look, then notifies.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on, bool notify) {
    const bool changed = on != _isOn;
    _isOn = on;
    RefreshLook();
    // Setting the value it already has refreshes the look but stays silent.
    if (changed && notify) {
        onValueChanged.Invoke(_isOn);
    }
}

void Toggle::RefreshLook() {
    if (GameObject* o = onObject.Get()) {
        o->SetActive(_isOn);
    }
    if (GameObject* o = offObject.Get()) {
        o->SetActive(!_isOn);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::Start() {
    Selectable::Start();
    RefreshLook();
}

} // namespace engine::ui
