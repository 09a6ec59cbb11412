/*
 * Keeps a number within its limits and maps it to and from a position along the rectangle. A press
 * or drag becomes a fraction in SetFromPointer, then a value in SetNormalizedValue, and ends in
 * SetValue, which stores it, moves the visuals and tells the listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Slider::Slider(const SliderSettings& s)
    : minValue(s.minValue), maxValue(s.maxValue), wholeNumbers(s.wholeNumbers),
      direction(s.direction), _value(s.value) {}

void Slider::SetValue(float v, bool notify) {
    // The limits may be given in descending order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    // NaN and infinities become the lower limit, since clamping would let NaN through.
    float clamped = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
    if (wholeNumbers) {
        clamped = std::round(clamped);
    }
    const bool changed = clamped != _value;
    _value = clamped;
    // Runs even for an unchanged value, so new limits or a new direction show up; it also precedes
    // the event, so listeners find value and visuals up to date.
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(_value);
    }
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) {
        return 0.0f;
    }
    // Descending limits work too: from 10 to 0, the value 7 gives -3 / -10 = 0.3. The clamp covers
    // limits narrowed after the value was set.
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(minValue + (maxValue - minValue) * t, notify);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LEFT_TO_RIGHT || direction == SliderDirection::RIGHT_TO_LEFT;
    const bool reversed =
        direction == SliderDirection::RIGHT_TO_LEFT || direction == SliderDirection::TOP_TO_BOTTOM;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 mn(0.0f);
        Vec2 mx(1.0f);
        if (reversed) {
            // At t = 0.25 a reversed fill spans 0.75 to 1, growing from the far edge.
            mn[axis] = 1.0f - t;
        } else {
            mx[axis] = t;
        }
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 a(0.5f);
        a[axis] = reversed ? 1.0f - t : t;
        handle->anchorMin = a;
        handle->anchorMax = a;
        // Only the sliding axis is reset; an offset across it is kept.
        handle->anchoredPosition[axis] = 0.0f;
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (rt == nullptr || !IsInteractable()) {
        return;
    }
    const Rect& r = rt->rect();
    const Vec2 local = rt->ScreenToLocal(screen);
    const bool horizontal =
        direction == SliderDirection::LEFT_TO_RIGHT || direction == SliderDirection::RIGHT_TO_LEFT;
    const bool reversed =
        direction == SliderDirection::RIGHT_TO_LEFT || direction == SliderDirection::TOP_TO_BOTTOM;
    const int axis = horizontal ? 0 : 1;
    if (r.size[axis] <= 0.0f) {
        return;
    }
    // The local point and r.min both count from the pivot: a centred rectangle 200 wide starts at
    // -100, so local 50 gives 150 / 200 = 0.75.
    float t = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    if (reversed) {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    SetFromPointer(event.position);
}

void Slider::Start() {
    Selectable::Start();
    // Brings the constructor's raw value within the limits and places the visuals without
    // notifying listeners.
    SetValue(_value, false);
}

} // namespace engine::ui
