#pragma once
// A value between minValue and maxValue set by dragging along the slider's rectangle. The
// fill (a RectTransform stretched from the start edge) and the handle (anchored at the
// value) follow the value; both are optional.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection : unsigned char {
    LEFT_TO_RIGHT,
    RIGHT_TO_LEFT,
    BOTTOM_TO_TOP,
    TOP_TO_BOTTOM
};

struct SliderSettings {
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.5f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LEFT_TO_RIGHT;
};

class Slider final : public Selectable, public DragHandler {
public:
    explicit Slider(const SliderSettings& settings = {});

    float minValue;
    float maxValue;
    bool wholeNumbers;
    SliderDirection direction;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<void(float)> onValueChanged;

    [[nodiscard]] float value() const { return _value; }
    // Clamped (and rounded with wholeNumbers); listeners hear only real changes.
    void SetValue(float v, bool notify = true);
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    [[nodiscard]] bool UsesDragThreshold() const override { return false; }
    // Moves the fill and handle to the value.
    void UpdateVisuals();

protected:
    void Start() override;

private:
    void SetFromPointer(Vec2 screen);
    float _value;
};

} // namespace engine::ui
