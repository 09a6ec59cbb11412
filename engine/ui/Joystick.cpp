/*
 * Turns one finger's position into a stick vector and moves the ring and knob to match. A press
 * claims the finger and places the ring, drags go through Track, and lifting that finger or
 * disabling the component resets everything through Release.
 */
#include "engine/ui/Joystick.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

void Joystick::MoveRingTo(Vec2 screen) {
    RectTransform* ring = background.Get();
    if (ring == nullptr) {
        return;
    }
    // Both points are taken in the parent's space, so their difference is the shift the ring
    // needs.
    const Vec2 centre = ring->ScreenToParent(ring->LocalToScreen(ring->rect().center()));
    ring->ShiftLaidOut(ring->ScreenToParent(screen) - centre);
}

void Joystick::Track(Vec2 screen) {
    RectTransform* ring = background.Get();
    if (ring == nullptr) {
        return;
    }
    // The small floor keeps the division below valid for a ring of no size.
    const float radius =
        std::max(0.5f * std::min(ring->size().x, ring->size().y) * handleRange, 1e-3f);
    Vec2 offset = ring->ScreenToLocal(screen) - ring->rect().center();
    float length = glm::length(offset);
    // With radius 100 and the finger 150 out, the ring moves 50 and the value stays at length 1.
    if (mode == JoystickMode::DYNAMIC && length > radius) {
        // Drag the ring along so the knob stays at its edge under the finger.
        const Vec2 pull = offset * ((length - radius) / length);
        const Vec2 pullScreen = ring->LocalToScreen(ring->rect().center() + pull);
        MoveRingTo(pullScreen);
        offset = ring->ScreenToLocal(screen) - ring->rect().center();
        length = glm::length(offset);
    }
    Vec2 v = offset / radius;
    if (length > radius) {
        v = offset / length;
    }
    // Values beyond the zone are not rescaled: with 0.2 the length jumps from 0 to 0.2.
    if (glm::length(v) < deadZone) {
        v = Vec2(0.0f);
    }
    _value = v;
    if (RectTransform* knob = handle.Get()) {
        knob->anchoredPosition = v * radius;
    }
}

void Joystick::Release() {
    _finger = -1;
    _value = Vec2(0.0f);
    if (RectTransform* knob = handle.Get()) {
        knob->anchoredPosition = Vec2(0.0f);
    }
    if (RectTransform* ring = background.Get();
        ring != nullptr && _restKnown && mode != JoystickMode::FIXED) {
        ring->anchoredPosition = _restPosition;
    }
}

void Joystick::OnPointerDown(const PointerEventData& event) {
    if (_finger >= 0) {
        return;
    }
    RectTransform* ring = background.Get();
    if (ring == nullptr) {
        return;
    }
    _finger = event.fingerId;
    // Recorded on the first press only, before the ring moves, so later presses return to the same
    // place.
    if (!_restKnown) {
        _restPosition = ring->anchoredPosition;
        _restKnown = true;
    }
    if (mode != JoystickMode::FIXED) {
        MoveRingTo(event.position);
    }
    Track(event.position);
}

void Joystick::OnDrag(const PointerEventData& event) {
    if (event.fingerId == _finger) {
        Track(event.position);
    }
}

void Joystick::OnPointerUp(const PointerEventData& event) {
    if (event.fingerId == _finger) {
        Release();
    }
}

void Joystick::OnDisable() {
    if (_finger >= 0) {
        Release();
    }
}

} // namespace engine::ui
