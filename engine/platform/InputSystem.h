#pragma once
// The frame's input. Backends (the SDL window, or HeadlessInput in tests and bots) queue raw
// events at any time; at the start of each frame the system applies them and from then on
// the frame's keys, buttons, touches and axes stay fixed until the next frame. `Input` reads
// the current system through static calls.
//
// Frame rules:
//  - a key or button pressed this frame reads GetKeyDown for this frame only; released, GetKeyUp;
//  - a press and a release of the same key (or a finger's touch and lift) that arrive in one
//    frame are spread over two frames, so no down or up is ever lost;
//  - what cannot be shown this frame is held back as changes, never as raw events: a finger's
//    moves are merged (the latest position wins), and at most a lift, a new touch and its lift
//    wait per finger (two toggles per key or button). Changes that come faster than that are
//    folded together (a lift and a touch in between become a move), so a device or a script
//    reporting faster than the frame rate never makes input fall behind;
//  - a finger is BEGAN in its first frame, then MOVED or STATIONARY, then ENDED or CANCELED
//    for one frame, after which it is gone and its fingerId is free again;
//  - while no real finger is down, the left mouse button acts as one finger (when enabled).
#include "engine/core/EngineSystem.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/InputTap.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Touch.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputSettings {
    bool simulateTouchWithMouse = true; // the left mouse button acts as a finger
    float mouseAxisScale = 0.1f;        // "Mouse X"/"Mouse Y" units per pixel of motion
};

class InputSystem final : public EngineSystem {
public:
    static constexpr int MAX_TOUCHES = 10;

    explicit InputSystem(const InputSettings& settings = {});
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The most recently created system still alive, or null (then Input reads as idle).
    [[nodiscard]] static InputSystem* Current();

    // Backends: queue an event for the next frame.
    void Queue(const InputEvent& event);
    // Applies the queued events (the frame loop's OnFrameStart; tests may call it directly).
    void BeginFrame(float realDeltaSeconds);
    void OnFrameStart() override;

    // Frame state.
    [[nodiscard]] bool GetKey(KeyCode key) const { return _keys[Index(key)].held; }
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return _keys[Index(key)].down; }
    [[nodiscard]] bool GetKeyUp(KeyCode key) const { return _keys[Index(key)].up; }
    [[nodiscard]] bool anyKey() const;
    [[nodiscard]] bool anyKeyDown() const;
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    [[nodiscard]] Vec2 mousePosition() const { return _mousePosition; }
    [[nodiscard]] Vec2 mouseDelta() const { return _mouseDelta; }   // pixels this frame
    [[nodiscard]] Vec2 mouseScrollDelta() const { return _scroll; } // notches this frame
    [[nodiscard]] int touchCount() const { return _touchCount; }
    [[nodiscard]] const Touch& GetTouch(int index) const;
    // -1, 0 or 1 from the keys for "Horizontal" and "Vertical"; the scaled mouse motion for
    // "Mouse X" and "Mouse Y"; the wheel for "Mouse ScrollWheel". Unknown names read 0 and
    // are reported once.
    [[nodiscard]] float GetAxisRaw(std::string_view axis) const;
    [[nodiscard]] const std::string& inputString() const { return _text; }

    // Requests the backend applies (cursor lock for keyboard-and-mouse mode, text entry).
    void SetCursorLocked(bool locked) { _cursorLocked = locked; }
    [[nodiscard]] bool cursorLocked() const { return _cursorLocked; }
    void SetTextInputActive(bool active) { _textInput = active; }
    [[nodiscard]] bool textInputActive() const { return _textInput; }
    void SetSimulateTouchWithMouse(bool on) { _settings.simulateTouchWithMouse = on; }
    [[nodiscard]] const InputSettings& settings() const { return _settings; }

    // Null for none; the tap must outlive the system or be cleared first.
    void SetTap(InputTap* tap) { _tap = tap; }

    // Changes held back for later frames (lifts, touches, presses); never more than three per
    // finger and two per key or button.
    [[nodiscard]] int heldBackCount() const;

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
        bool changed = false;      // pressed or released this frame
        std::uint8_t heldBack = 0; // toggles waiting for the next frames (0..2)
    };
    struct Slot {
        bool active = false;
        bool changed = false; // began or ended this frame
        bool fromMouse = false;
        std::int64_t deviceId = 0;
        Vec2 previous{0.0f};
        Touch touch;
    };

    // A finger's change that waits for a later frame.
    struct TouchChange {
        InputEvent::Type type = InputEvent::Type::TOUCH_DOWN; // DOWN, UP or CANCEL
        Vec2 position{0.0f};
        bool hasPosition = true;
    };
    // The changes one device finger has waiting, oldest first: at most a lift, a touch and
    // its lift.
    struct HeldTouch {
        std::int64_t deviceId = 0;
        int count = 0;
        std::array<TouchChange, 3> changes{};
    };

    static int Index(KeyCode key) { return static_cast<int>(key); }
    void Apply(const InputEvent& e);
    // True when the button changed now; a change that must wait is held back.
    bool ApplyButton(Button& b, bool press);
    void ApplyMouseButton(int button, bool press);
    void MouseFinger(bool press);
    void ApplyHeldButtons();
    // Applies a touch event now, or holds it back behind the finger's waiting changes.
    void TouchEvent(const InputEvent& e);
    // False when the event must wait for the next frame.
    bool ApplyTouchNow(const InputEvent& e);
    void ApplyHeldTouches();
    static void Fold(HeldTouch& held, const InputEvent& e);
    HeldTouch* FindHeld(std::int64_t deviceId);
    Slot* FindSlot(std::int64_t deviceId);
    bool RealFingerDown() const;

    InputSettings _settings;
    std::array<Button, KEY_COUNT> _keys{};
    std::array<Button, MOUSE_BUTTON_COUNT> _buttons{};
    std::array<Slot, MAX_TOUCHES> _slots{};
    std::array<Touch, MAX_TOUCHES> _touches{};
    int _touchCount = 0;
    Vec2 _mousePosition{0.0f};
    Vec2 _mouseDelta{0.0f};
    Vec2 _scroll{0.0f};
    std::string _text;
    std::vector<InputEvent> _queue;      // arrived since the last frame began
    std::vector<InputEvent> _processing; // being applied now
    // Fingers that are down or lifted this frame, each with at most one record.
    std::array<HeldTouch, 2 * MAX_TOUCHES> _heldTouches{};
    int _heldTouchCount = 0;
    mutable std::vector<std::string> _reportedAxes;
    bool _cursorLocked = false;
    bool _textInput = false;
    InputSystem* _previous = nullptr;
    InputTap* _tap = nullptr;
};

} // namespace engine
