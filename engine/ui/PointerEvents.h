#pragma once
// Fingers as the UI sees them, and the interfaces a component implements to hear them.
//
// Each frame the UI system gets the list of fingers on the screen (PointerInput). For every
// finger it finds the topmost raycast target under it and sends, to components of that
// object and its parents:
//   enter / exit  when the finger comes over an object or leaves it (every object of the
//                 parent chain that the finger entered gets its own enter and exit);
//   down          to the first object up the chain that handles down, up or click; that
//                 object is captured by the finger until it lifts;
//   begin drag / drag / end drag
//                 to the first object up the chain with a DragHandler, after the finger moved
//                 past the drag threshold (or at once when the handler waives the threshold);
//   up            to the captured object when the finger lifts, wherever it is;
//   click         after up, when the finger lifts over the captured object (or its children).
// A lifted finger then exits everything it was over. Fingers are independent: two fingers
// on two buttons press both.
#include "engine/core/Math.h"

#include <cstdint>

namespace engine::ui {

enum class PointerPhase : std::uint8_t { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

struct PointerInput {
    int fingerId = 0;
    Vec2 position{0.0f}; // screen pixels, origin bottom-left
    PointerPhase phase = PointerPhase::BEGAN;
};

struct PointerEventData {
    int fingerId = 0;
    Vec2 position{0.0f};      // screen pixels
    Vec2 delta{0.0f};         // since the previous frame
    Vec2 pressPosition{0.0f}; // where the finger went down
    bool dragging = false;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
    // Joysticks and sliders follow the finger from the first pixel.
    [[nodiscard]] virtual bool UsesDragThreshold() const { return true; }
};

} // namespace engine::ui
