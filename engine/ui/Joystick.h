#pragma once
// The on-screen stick. The joystick's own object is the touch area (give it a transparent
// raycast image, e.g. the left half of the screen); `background` is the stick's ring inside
// it and `handle` the knob, a child of the ring anchored at its centre.
//   FIXED: the ring stays where it is placed;
//   FLOATING: the ring jumps to where the finger lands and goes back on release;
//   DYNAMIC: like FLOATING, and the ring follows a finger that pulls beyond its edge.
// The value is the knob's offset over the ring's radius (times handleRange): a vector of
// length 0 to 1, zero again when the finger lifts. One finger drives it at a time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class RectTransform;

enum class JoystickMode : unsigned char { FIXED, FLOATING, DYNAMIC };

struct JoystickSettings {
    JoystickMode mode = JoystickMode::FLOATING;
    float handleRange = 1.0f; // knob travel as a fraction of the ring's radius
    float deadZone = 0.0f;    // values shorter than this read as zero
};

class Joystick final : public Component,
                       public JoystickSettings,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public DragHandler {
public:
    explicit Joystick(const JoystickSettings& settings = {}) : JoystickSettings(settings) {}

    Ref<RectTransform> background;
    Ref<RectTransform> handle;

    [[nodiscard]] Vec2 value() const { return _value; }
    [[nodiscard]] float horizontal() const { return _value.x; }
    [[nodiscard]] float vertical() const { return _value.y; }
    [[nodiscard]] bool isHeld() const { return _finger >= 0; }
    [[nodiscard]] int fingerId() const { return _finger; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    [[nodiscard]] bool UsesDragThreshold() const override { return false; }

protected:
    void OnDisable() override;

private:
    void Track(Vec2 screen);
    void Release();
    // Moves the ring so that its centre lands on `screen`.
    void MoveRingTo(Vec2 screen);

    Vec2 _value{0.0f};
    int _finger = -1;
    Vec2 _restPosition{0.0f};
    bool _restKnown = false;
};

} // namespace engine::ui
