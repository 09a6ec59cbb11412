/*
 * Turns the raw events queued since the last frame into one steady picture of keys, mouse and
 * touches. BeginFrame clears the last frame's edges, applies changes held back earlier, then the
 * new events, and finally builds the touch list the getters read. A button or finger shows at most
 * one press or release per frame; further ones wait in its Button or HeldTouch entry, so a quick
 * tap is not lost. The left mouse button can act as a finger and then takes the same path as real
 * touches.
 */
#include "engine/platform/InputSystem.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <spdlog/spdlog.h>

namespace engine {

namespace {
InputSystem* g_current = nullptr;
// The mouse's pretend finger uses a device id no touch screen hands out.
constexpr std::int64_t MOUSE_TOUCH_ID = std::numeric_limits<std::int64_t>::min();
// GetTouch returns a reference, so its idle answer needs an object that outlives the call.
const Touch NO_TOUCH{};
} // namespace

// The newest system becomes the current one and remembers the one before it. Nested systems have
// to be destroyed in reverse order for that chain to lead back correctly.
InputSystem::InputSystem(const InputSettings& settings)
    : _settings(settings), _previous(g_current) {
    _queue.reserve(256);
    _processing.reserve(256);
    _text.reserve(64);
    g_current = this;
}

InputSystem::~InputSystem() {
    if (g_current == this) {
        g_current = _previous;
    }
}

InputSystem* InputSystem::Current() {
    return g_current;
}

// Nothing the getters return changes here; the event counts from the next BeginFrame on.
void InputSystem::Queue(const InputEvent& event) {
    _queue.push_back(event);
}

void InputSystem::OnFrameStart() {
    BeginFrame(Time::unscaledDeltaTime());
}

// The order matters: old edges are cleared before anything is applied, and waiting changes go
// before new events so that each finger and button keeps its own order.
void InputSystem::BeginFrame(float realDeltaSeconds) {
    for (Slot& s : _slots) {
        // A finished touch stays in its slot for the one frame in which the game sees ENDED or
        // CANCELED. Only now does the slot, and with it the fingerId, become free.
        if (s.active &&
            (s.touch.phase == TouchPhase::ENDED || s.touch.phase == TouchPhase::CANCELED)) {
            s.active = false;
        }
        s.changed = false;
        // Taken before any event is applied, so that the difference at the end covers all of this
        // frame's movement.
        s.previous = s.touch.position;
    }
    for (Button& b : _keys) {
        b.down = b.up = b.changed = false;
    }
    for (Button& b : _buttons) {
        b.down = b.up = b.changed = false;
    }
    _mouseDelta = Vec2(0.0f);
    _scroll = Vec2(0.0f);
    _text.clear();

    // Changes held back last frame come first, then the new events in arrival order.
    ApplyHeldButtons();
    ApplyHeldTouches();
    _processing.clear();
    // The swap keeps the memory of both vectors in use, and an event queued during the processing
    // below lands in the next frame.
    _processing.swap(_queue);
    // The tap sees the new events as they arrived. Held-back changes are not shown to it again,
    // since it got them in the frame they came in.
    if (_tap != nullptr) {
        _tap->OnFrameEvents(std::span<const InputEvent>(_processing.data(), _processing.size()));
    }
    for (const InputEvent& e : _processing) {
        Apply(e);
    }

    _touchCount = 0;
    // Slots are walked in index order and the free ones left out, so the list is sorted by
    // fingerId. An index into it is not a fingerId: with only finger 1 down, it is at index 0.
    for (Slot& s : _slots) {
        if (!s.active) {
            continue;
        }
        Touch& t = s.touch;
        t.deltaTime = realDeltaSeconds;
        // A new touch reports no motion even if it moved within its first frame. Down at 400 and
        // moved to 410 gives BEGAN at 410 with a zero delta, and the next frame measures from 410.
        if (t.phase == TouchPhase::BEGAN && s.changed) {
            t.deltaPosition = Vec2(0.0f);
        } else {
            t.deltaPosition = t.position - s.previous;
            // A slot with no begin or end this frame gets its phase from the motion alone, which
            // also turns last frame's BEGAN into MOVED or STATIONARY. An ending touch keeps its
            // phase but still gets its delta.
            if (!s.changed) {
                t.phase = (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f)
                              ? TouchPhase::MOVED
                              : TouchPhase::STATIONARY;
            }
        }
        _touches[static_cast<std::size_t>(_touchCount++)] = t;
    }
}

// Counts single changes, not fingers or buttons: a finger with a lift and a new touch waiting adds
// 2.
int InputSystem::heldBackCount() const {
    int n = 0;
    for (int i = 0; i < _heldTouchCount; ++i) {
        n += _heldTouches[static_cast<std::size_t>(i)].count;
    }
    for (const Button& b : _keys) {
        n += b.heldBack;
    }
    for (const Button& b : _buttons) {
        n += b.heldBack;
    }
    return n;
}

// Returns true only when the change took effect in this frame; a change that was ignored or put
// off gives false. ApplyMouseButton depends on this to move the mouse's finger together with the
// button.
bool InputSystem::ApplyButton(Button& b, bool press) {
    if (!b.changed && b.heldBack == 0) {
        if (b.held == press) {
            return false; // a repeat, or a release of something not held: nothing changes
        }
        b.held = press;
        b.down = press;
        b.up = !press;
        b.changed = true;
        return true;
    }
    // The button changed this frame or has changes waiting: this one waits too. Waiting
    // toggles alternate, so only their number is kept; a third folds a press and its release
    // away, leaving the final state right.
    const bool last = b.held != (b.heldBack % 2 == 1);
    // `last` is the state once all waiting toggles have run. Press, release, press in one frame:
    // the first applies at once, the release makes heldBack 1 and the second press makes it 2.
    // Another release brings it back to 1, which still ends released.
    if (last != press) {
        b.heldBack = b.heldBack == 2 ? 1 : static_cast<std::uint8_t>(b.heldBack + 1);
    }
    return false;
}

void InputSystem::ApplyHeldButtons() {
    auto next = [](Button& b) {
        if (b.heldBack == 0) {
            return false;
        }
        // Only one waiting toggle per button is spent each frame. Setting `changed` makes this
        // frame's new events for the button wait behind it.
        --b.heldBack;
        b.held = !b.held;
        b.down = b.held;
        b.up = !b.held;
        b.changed = true;
        return true;
    };
    for (Button& b : _keys) {
        next(b);
    }
    for (int i = 0; i < MOUSE_BUTTON_COUNT; ++i) {
        Button& b = _buttons[static_cast<std::size_t>(i)];
        // The mouse's finger was not moved when this toggle was put off, so it has to follow now.
        if (next(b) && i == MOUSE_LEFT) {
            MouseFinger(b.held);
        }
    }
}

void InputSystem::ApplyMouseButton(int button, bool press) {
    if (ApplyButton(_buttons[static_cast<std::size_t>(button)], press) && button == MOUSE_LEFT) {
        MouseFinger(press);
    }
}

void InputSystem::MouseFinger(bool press) {
    using T = InputEvent::Type;
    InputEvent touch;
    touch.touchId = MOUSE_TOUCH_ID;
    touch.position = _mousePosition;
    // A press starts no finger while a real one occupies a slot, so one contact is not reported
    // twice. The release looks for the slot instead of the setting, so a finger already begun is
    // ended even if the simulation has been switched off since.
    if (press && _settings.simulateTouchWithMouse && !RealFingerDown()) {
        touch.type = T::TOUCH_DOWN;
        TouchEvent(touch);
    } else if (!press && FindSlot(MOUSE_TOUCH_ID) != nullptr) {
        touch.type = T::TOUCH_UP;
        TouchEvent(touch);
    }
}

void InputSystem::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::KEY_DOWN:
    case T::KEY_UP: {
        // Both ends are rejected because the key is used as an array index below.
        if (e.key == KeyCode::NONE || e.key >= KeyCode::COUNT) {
            return;
        }
        ApplyButton(_keys[Index(e.key)], e.type == T::KEY_DOWN);
        return;
    }
    case T::MOUSE_BUTTON_DOWN:
    case T::MOUSE_BUTTON_UP: {
        if (e.button < 0 || e.button >= MOUSE_BUTTON_COUNT) {
            return;
        }
        ApplyMouseButton(e.button, e.type == T::MOUSE_BUTTON_DOWN);
        return;
    }
    case T::MOUSE_MOVE: {
        if (e.hasPosition) {
            _mousePosition = e.position;
        }
        // Several moves in one frame add up, while the position above keeps only the latest.
        _mouseDelta += e.delta;
        // The mouse's finger follows the pointer, except in the frame it was lifted: there it
        // stays where the button was released.
        if (Slot* s = FindSlot(MOUSE_TOUCH_ID);
            s != nullptr && !(s->changed && s->touch.phase != TouchPhase::BEGAN)) {
            s->touch.position = _mousePosition;
        }
        return;
    }
    case T::MOUSE_WHEEL:
        _scroll += e.delta;
        return;
    case T::TOUCH_DOWN:
    case T::TOUCH_MOVE:
    case T::TOUCH_UP:
    case T::TOUCH_CANCEL:
        TouchEvent(e);
        return;
    case T::TEXT:
        // The length is bounded by the array, so a text that fills it without a closing NUL is not
        // read past its end.
        _text.append(e.text, strnlen(e.text, sizeof(e.text)));
        return;
    case T::FOCUS_LOST: {
        // Everything held is let go; presses of this very frame are released next frame.
        for (int k = 1; k < KEY_COUNT; ++k) {
            // A key that is up but has a press waiting needs the release as well, or it would go
            // down after the focus was lost and stay down.
            if (_keys[static_cast<std::size_t>(k)].held ||
                _keys[static_cast<std::size_t>(k)].heldBack != 0) {
                ApplyButton(_keys[static_cast<std::size_t>(k)], false);
            }
        }
        for (int b = 0; b < MOUSE_BUTTON_COUNT; ++b) {
            if (_buttons[static_cast<std::size_t>(b)].held ||
                _buttons[static_cast<std::size_t>(b)].heldBack != 0) {
                ApplyMouseButton(b, false);
            }
        }
        InputEvent cancel;
        cancel.type = T::TOUCH_CANCEL;
        // The cancel has no place of its own, so each touch ends at its last known position.
        cancel.hasPosition = false;
        for (Slot& s : _slots) {
            if (s.active && s.touch.phase != TouchPhase::ENDED &&
                s.touch.phase != TouchPhase::CANCELED) {
                cancel.touchId = s.deviceId;
                TouchEvent(cancel);
            }
        }
        // A touch still waiting to begin is taken away as well.
        for (int i = 0; i < _heldTouchCount; ++i) {
            HeldTouch& held = _heldTouches[static_cast<std::size_t>(i)];
            cancel.touchId = held.deviceId;
            // If the entry ends in a waiting touch, the cancel is added behind it; if it already
            // ends in a lift, nothing changes.
            Fold(held, cancel);
        }
        return;
    }
    }
}

void InputSystem::TouchEvent(const InputEvent& e) {
    // A finger with changes waiting must not be applied directly, or a new event would overtake
    // the older ones.
    if (HeldTouch* held = FindHeld(e.touchId)) {
        Fold(*held, e);
        return;
    }
    if (ApplyTouchNow(e)) {
        return;
    }
    if (_heldTouchCount == static_cast<int>(_heldTouches.size())) {
        spdlog::warn("input: more than {} fingers wait for a frame; a touch change is dropped",
                     _heldTouches.size());
        return;
    }
    HeldTouch& held = _heldTouches[static_cast<std::size_t>(_heldTouchCount++)];
    held.deviceId = e.touchId;
    held.count = 1;
    held.changes[0] = TouchChange{e.type, e.position, e.hasPosition};
}

// Keeps a waiting list short without losing its outcome. Downs and lifts alternate in it, so it
// holds at most three changes: a lift of the current touch, a new touch and its lift.
void InputSystem::Fold(HeldTouch& held, const InputEvent& e) {
    using T = InputEvent::Type;
    TouchChange& last = held.changes[static_cast<std::size_t>(held.count - 1)];
    const bool lastIsDown = last.type == T::TOUCH_DOWN;
    switch (e.type) {
    case T::TOUCH_MOVE:
        if (lastIsDown) {
            last.position = e.position; // the waiting touch begins where the finger is now
        }
        return;
    case T::TOUCH_DOWN:
        if (lastIsDown) {
            last.position = e.position; // a repeated down is only a move
        } else if (held.count >= 2) {
            // A waiting lift followed by a touch again: the waiting touch never ended, it
            // moved. The finger's very first waiting lift stays, so the current touch ends.
            --held.count;
            held.changes[static_cast<std::size_t>(held.count - 1)].position = e.position;
        } else {
            held.changes[static_cast<std::size_t>(held.count++)] = TouchChange{e.type, e.position};
        }
        return;
    case T::TOUCH_UP:
    case T::TOUCH_CANCEL:
        if (lastIsDown) {
            held.changes[static_cast<std::size_t>(held.count++)] =
                TouchChange{e.type, e.position, e.hasPosition};
        }
        return; // a lift of a finger that is already lifting changes nothing
    default:
        return;
    }
}

// Applies as many waiting changes per finger as one frame can show. Two quick taps in one frame
// give BEGAN at once and leave lift, down, lift waiting; the next three frames then show ENDED,
// BEGAN and ENDED.
void InputSystem::ApplyHeldTouches() {
    int kept = 0;
    for (int i = 0; i < _heldTouchCount; ++i) {
        HeldTouch held = _heldTouches[static_cast<std::size_t>(i)];
        InputEvent e;
        e.touchId = held.deviceId;
        int done = 0;
        while (done < held.count) {
            const TouchChange& c = held.changes[static_cast<std::size_t>(done)];
            e.type = c.type;
            e.position = c.position;
            e.hasPosition = c.hasPosition;
            if (!ApplyTouchNow(e)) {
                break;
            }
            ++done;
        }
        if (done == held.count) {
            continue;
        }
        // Unfinished entries are moved to the front. `kept` never passes `i`, so no entry still to
        // be visited is overwritten.
        HeldTouch& rest = _heldTouches[static_cast<std::size_t>(kept++)];
        rest.deviceId = held.deviceId;
        rest.count = held.count - done;
        for (int k = 0; k < rest.count; ++k) {
            rest.changes[static_cast<std::size_t>(k)] =
                held.changes[static_cast<std::size_t>(k + done)];
        }
    }
    _heldTouchCount = kept;
}

// False means that the change must wait for a later frame, and TouchEvent then stores it. True
// means that it is settled, which includes events that are dropped on purpose.
bool InputSystem::ApplyTouchNow(const InputEvent& e) {
    using T = InputEvent::Type;
    Slot* s = FindSlot(e.touchId);
    const bool endedNow =
        s != nullptr && s->changed &&
        (s->touch.phase == TouchPhase::ENDED || s->touch.phase == TouchPhase::CANCELED);
    switch (e.type) {
    case T::TOUCH_DOWN: {
        if (endedNow) {
            return false; // the same device finger touched again: a new touch next frame
        }
        if (s != nullptr) {
            s->touch.position = e.position; // a repeated down is only a move
            return true;
        }
        // The lowest free slot is taken and its index becomes the fingerId. If fingers 0 and 1 are
        // down and 0 has gone, the next touch is 0 again.
        for (int i = 0; i < MAX_TOUCHES; ++i) {
            Slot& free = _slots[static_cast<std::size_t>(i)];
            if (!free.active) {
                free.active = true;
                free.changed = true;
                free.fromMouse = e.touchId == MOUSE_TOUCH_ID;
                free.deviceId = e.touchId;
                free.previous = e.position;
                free.touch = Touch{};
                free.touch.fingerId = i;
                free.touch.position = e.position;
                free.touch.phase = TouchPhase::BEGAN;
                return true;
            }
        }
        spdlog::warn("input: more than {} fingers down; the extra touch is ignored", MAX_TOUCHES);
        // Returning true keeps the extra touch from being held back. Its later moves and lifts
        // find no slot and are ignored.
        return true;
    }
    case T::TOUCH_MOVE:
        if (s != nullptr && !endedNow) {
            // A move leaves `changed` alone, so BeginFrame can choose the phase and a lift in the
            // same frame can still be applied.
            s->touch.position = e.position;
        }
        return true;
    case T::TOUCH_UP:
    case T::TOUCH_CANCEL:
        if (s == nullptr || endedNow) {
            return true;
        }
        // An ended slot has already returned above, so `changed` can only mean that the touch
        // began in this frame.
        if (s->changed) {
            return false; // touched and lifted in one frame: report the lift next frame
        }
        if (e.hasPosition) {
            s->touch.position = e.position;
        }
        s->touch.phase = e.type == T::TOUCH_UP ? TouchPhase::ENDED : TouchPhase::CANCELED;
        s->changed = true;
        return true;
    default:
        return true;
    }
}

InputSystem::HeldTouch* InputSystem::FindHeld(std::int64_t deviceId) {
    for (int i = 0; i < _heldTouchCount; ++i) {
        if (_heldTouches[static_cast<std::size_t>(i)].deviceId == deviceId) {
            return &_heldTouches[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

InputSystem::Slot* InputSystem::FindSlot(std::int64_t deviceId) {
    for (Slot& s : _slots) {
        // A freed slot keeps its old device id, so the id alone would also match a finger that is
        // gone.
        if (s.active && s.deviceId == deviceId) {
            return &s;
        }
    }
    return nullptr;
}

// A real finger lifted in this frame still counts, because its slot stays active until the next
// BeginFrame.
bool InputSystem::RealFingerDown() const {
    return std::any_of(_slots.begin(), _slots.end(),
                       [](const Slot& s) { return s.active && !s.fromMouse; });
}

// Mouse buttons count as keys here and in anyKeyDown.
bool InputSystem::anyKey() const {
    return std::any_of(_keys.begin(), _keys.end(), [](const Button& b) { return b.held; }) ||
           std::any_of(_buttons.begin(), _buttons.end(), [](const Button& b) { return b.held; });
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(_keys.begin(), _keys.end(), [](const Button& b) { return b.down; }) ||
           std::any_of(_buttons.begin(), _buttons.end(), [](const Button& b) { return b.down; });
}

bool InputSystem::GetMouseButton(int button) const {
    // A button number out of range reads as not pressed; the test has to come before the array
    // access.
    return button >= 0 && button < MOUSE_BUTTON_COUNT &&
           _buttons[static_cast<std::size_t>(button)].held;
}

bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < MOUSE_BUTTON_COUNT &&
           _buttons[static_cast<std::size_t>(button)].down;
}

bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < MOUSE_BUTTON_COUNT &&
           _buttons[static_cast<std::size_t>(button)].up;
}

const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= _touchCount) {
        spdlog::error("input: GetTouch({}) asked with {} touch(es) down", index, _touchCount);
        return NO_TOUCH;
    }
    return _touches[static_cast<std::size_t>(index)];
}

float InputSystem::GetAxisRaw(std::string_view axis) const {
    auto held = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    if (axis == "Horizontal") {
        // Opposite directions cancel out: D together with the left arrow gives 1 - 1 = 0. Two keys
        // for the same direction still give only 1.
        return (held(KeyCode::D, KeyCode::RIGHT_ARROW) ? 1.0f : 0.0f) -
               (held(KeyCode::A, KeyCode::LEFT_ARROW) ? 1.0f : 0.0f);
    }
    if (axis == "Vertical") {
        return (held(KeyCode::W, KeyCode::UP_ARROW) ? 1.0f : 0.0f) -
               (held(KeyCode::S, KeyCode::DOWN_ARROW) ? 1.0f : 0.0f);
    }
    if (axis == "Mouse X") {
        return _mouseDelta.x * _settings.mouseAxisScale;
    }
    if (axis == "Mouse Y") {
        return _mouseDelta.y * _settings.mouseAxisScale;
    }
    if (axis == "Mouse ScrollWheel") {
        return _scroll.y;
    }
    // An unknown axis reads as 0 and is logged once per name, since a game usually asks again
    // every frame.
    if (std::find(_reportedAxes.begin(), _reportedAxes.end(), axis) == _reportedAxes.end()) {
        _reportedAxes.emplace_back(axis);
        spdlog::error("input: no axis named '{}' (known: Horizontal, Vertical, Mouse X, Mouse Y, "
                      "Mouse ScrollWheel)",
                      axis);
    }
    return 0.0f;
}

} // namespace engine
