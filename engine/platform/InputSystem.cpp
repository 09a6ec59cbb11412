/*
 * Turns queued raw events into one fixed snapshot of input per frame. Queue appends to _queue;
 * BeginFrame clears last frame's edges, replays the events held back in _carry and then the new
 * ones through Apply, and copies the live fingers into _touches for the getters. A key, button or
 * finger goes down or up at most once per frame: a second change waits in _carry, and so does
 * whatever follows it for the same key or finger, which keeps their order. Queue and BeginFrame
 * share _queue without a lock, so they must not run at the same time.
 */
#include "engine/platform/InputSystem.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <spdlog/spdlog.h>

namespace engine {

namespace {
// Head of a chain linked through _previous, so a newer system can take over and hand back.
InputSystem* g_current = nullptr;
// The mouse's pretend finger uses a device id no touch screen hands out.
constexpr std::int64_t MOUSE_TOUCH_ID = std::numeric_limits<std::int64_t>::min();
// GetTouch returns a reference, so a bad index needs an object that outlives the call; its
// fingerId of -1 matches no real finger.
const Touch NO_TOUCH{};
} // namespace

InputSystem::InputSystem(const InputSettings& settings)
    : _settings(settings), _previous(g_current) {
    _queue.reserve(256);
    _processing.reserve(256);
    _carry.reserve(64);
    _text.reserve(64);
    g_current = this;
}

// Hands the role back only if this system still holds it, so a newer one stays current.
InputSystem::~InputSystem() {
    if (g_current == this) {
        g_current = _previous;
    }
}

InputSystem* InputSystem::Current() {
    return g_current;
}

void InputSystem::Queue(const InputEvent& event) {
    _queue.push_back(event);
}

void InputSystem::OnFrameStart() {
    BeginFrame(Time::unscaledDeltaTime());
}

void InputSystem::BeginFrame(float realDeltaSeconds) {
    // A finger that ended last frame frees its slot only now, so its fingerId was not reused while
    // it was still being reported. Positions are saved before any event applies, because
    // deltaPosition is measured from them.
    for (Slot& s : _slots) {
        if (s.active &&
            (s.touch.phase == TouchPhase::ENDED || s.touch.phase == TouchPhase::CANCELED)) {
            s.active = false;
        }
        s.changed = false;
        s.deferred = false;
        s.previous = s.touch.position;
    }
    // Edges and deferral marks last one frame; held stays until a release is applied.
    for (Button& b : _keys) {
        b.down = b.up = b.changed = b.deferred = false;
    }
    for (Button& b : _buttons) {
        b.down = b.up = b.changed = b.deferred = false;
    }
    _mouseDelta = Vec2(0.0f);
    _scroll = Vec2(0.0f);
    _text.clear();
    _deferredTouchCount = 0;

    // Events held back last frame come first, then the new ones, in arrival order.
    _processing.clear();
    // The swap leaves _carry empty, so Apply can push to it while the loop below walks
    // _processing. Pushing into the vector being walked could invalidate the loop's iterators.
    _processing.swap(_carry);
    _processing.insert(_processing.end(), _queue.begin(), _queue.end());
    _queue.clear();
    for (const InputEvent& e : _processing) {
        Apply(e);
    }

    _touchCount = 0;
    // Packs active slots in slot order, so an index for GetTouch is not a fingerId: with slots 0
    // and 2 active, GetTouch(1) returns finger 2. Fingers that ended this frame are still
    // included.
    for (Slot& s : _slots) {
        if (!s.active) {
            continue;
        }
        Touch& t = s.touch;
        t.deltaTime = realDeltaSeconds;
        if (t.phase == TouchPhase::BEGAN && s.changed) {
            t.deltaPosition = Vec2(0.0f);
        } else {
            // An ended finger keeps its phase and still gets its last motion. For the others the
            // net motion decides: going from x 10 to 14 and back to 10 within one frame reads as
            // STATIONARY.
            t.deltaPosition = t.position - s.previous;
            if (!s.changed) {
                t.phase = (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f)
                              ? TouchPhase::MOVED
                              : TouchPhase::STATIONARY;
            }
        }
        _touches[static_cast<std::size_t>(_touchCount++)] = t;
    }
}

// Once one event for a button is deferred, its later ones must wait too, even apparent repeats.
// Take press, release, press in one frame: the first press applies and the release waits. Without
// the first check the second press would match held and be dropped, and the key would end up
// released. With it, the three changes land in three successive frames.
bool InputSystem::ApplyButton(Button& b, bool press) {
    if (b.deferred) {
        return false;
    }
    if (b.held == press) {
        return true; // a repeat, or a release of something not held: nothing changes
    }
    if (b.changed) {
        b.deferred = true;
        return false;
    }
    b.held = press;
    b.down = press;
    b.up = !press;
    b.changed = true;
    return true;
}

void InputSystem::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::KEY_DOWN:
    case T::KEY_UP: {
        // COUNT or above would index past the end of _keys.
        if (e.key == KeyCode::NONE || e.key >= KeyCode::COUNT) {
            return;
        }
        if (!ApplyButton(_keys[Index(e.key)], e.type == T::KEY_DOWN)) {
            _carry.push_back(e);
        }
        return;
    }
    case T::MOUSE_BUTTON_DOWN:
    case T::MOUSE_BUTTON_UP: {
        if (e.button < 0 || e.button >= MOUSE_BUTTON_COUNT) {
            return;
        }
        const bool press = e.type == T::MOUSE_BUTTON_DOWN;
        // Read before ApplyButton changes it, so that a repeated press or release can be told from
        // a real change below.
        const bool wasHeld = _buttons[static_cast<std::size_t>(e.button)].held;
        if (!ApplyButton(_buttons[static_cast<std::size_t>(e.button)], press)) {
            _carry.push_back(e);
            return;
        }
        if (e.button != MOUSE_LEFT || wasHeld == press) {
            return;
        }
        InputEvent touch;
        touch.touchId = MOUSE_TOUCH_ID;
        touch.position = _mousePosition;
        // A real finger or the setting only stops a new pretend finger. The release just asks
        // whether one exists, so it is lifted even if the setting was switched off or a real
        // finger landed meanwhile. The results of ApplyTouchEvent can be ignored here because
        // ApplyButton has already held back a second change of the button in this frame.
        if (press && _settings.simulateTouchWithMouse && !RealFingerDown()) {
            touch.type = T::TOUCH_DOWN;
            ApplyTouchEvent(touch);
        } else if (!press && FindSlot(MOUSE_TOUCH_ID) != nullptr) {
            touch.type = T::TOUCH_UP;
            ApplyTouchEvent(touch);
        }
        return;
    }
    case T::MOUSE_MOVE: {
        if (e.hasPosition) {
            _mousePosition = e.position;
        }
        _mouseDelta += e.delta;
        // The pretend finger follows the mouse, but one that ended this frame keeps the position
        // it ended at.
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
        if (!ApplyTouchEvent(e)) {
            _carry.push_back(e);
        }
        return;
    case T::TEXT:
        // The bound stops the read at the end of the array if there is no NUL.
        _text.append(e.text, strnlen(e.text, sizeof(e.text)));
        return;
    case T::FOCUS_LOST: {
        // Everything held is let go; presses of this very frame are released next frame.
        for (int k = 1; k < KEY_COUNT; ++k) {
            // A deferred key may not be held yet: released and pressed again in this frame, its
            // press is still waiting in _carry. The release made here queues up behind that press,
            // so the key does not stay down.
            if (_keys[static_cast<std::size_t>(k)].held ||
                _keys[static_cast<std::size_t>(k)].deferred) {
                InputEvent up;
                up.type = T::KEY_UP;
                up.key = static_cast<KeyCode>(k);
                Apply(up);
            }
        }
        for (int b = 0; b < MOUSE_BUTTON_COUNT; ++b) {
            if (_buttons[static_cast<std::size_t>(b)].held ||
                _buttons[static_cast<std::size_t>(b)].deferred) {
                InputEvent up;
                up.type = T::MOUSE_BUTTON_UP;
                up.button = b;
                Apply(up);
            }
        }
        for (Slot& s : _slots) {
            if (s.active && s.touch.phase != TouchPhase::ENDED &&
                s.touch.phase != TouchPhase::CANCELED) {
                InputEvent cancel;
                cancel.type = T::TOUCH_CANCEL;
                cancel.touchId = s.deviceId;
                // Keeps the finger's last position; with the default of true the cancel would move
                // it to (0, 0).
                cancel.hasPosition = false;
                Apply(cancel);
            }
        }
        return;
    }
    }
}

// A finger with a deferred event keeps its later events waiting as well, moves included, so they
// replay in the order they came.
bool InputSystem::ApplyTouchEvent(const InputEvent& e) {
    using T = InputEvent::Type;
    if (TouchDeferred(e.touchId)) {
        return false;
    }
    Slot* s = FindSlot(e.touchId);
    // An ended slot stays active until the next BeginFrame, so FindSlot still returns it; this
    // tells it from a live finger.
    const bool endedNow =
        s != nullptr && s->changed &&
        (s->touch.phase == TouchPhase::ENDED || s->touch.phase == TouchPhase::CANCELED);
    switch (e.type) {
    case T::TOUCH_DOWN: {
        if (endedNow) {
            DeferTouch(e.touchId); // the same device finger touched again: a new touch next frame
            return false;
        }
        if (s != nullptr) {
            s->touch.position = e.position; // a repeated down is only a move
            return true;
        }
        // The lowest free slot wins and its index becomes the fingerId, while deviceId is kept to
        // match later events.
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
        // Returning true drops the touch instead of carrying it over. Its later moves and lift
        // find no slot and do nothing.
        spdlog::warn("input: more than {} fingers down; the extra touch is ignored", MAX_TOUCHES);
        return true;
    }
    case T::TOUCH_MOVE:
        if (s != nullptr && !endedNow) {
            s->touch.position = e.position;
        }
        return true;
    case T::TOUCH_UP:
    case T::TOUCH_CANCEL:
        if (s == nullptr || endedNow) {
            return true;
        }
        if (s->changed) {
            DeferTouch(e.touchId); // touched and lifted in one frame: report the lift next frame
            return false;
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

InputSystem::Slot* InputSystem::FindSlot(std::int64_t deviceId) {
    for (Slot& s : _slots) {
        if (s.active && s.deviceId == deviceId) {
            return &s;
        }
    }
    return nullptr;
}

bool InputSystem::TouchDeferred(std::int64_t deviceId) const {
    for (int i = 0; i < _deferredTouchCount; ++i) {
        if (_deferredTouchIds[static_cast<std::size_t>(i)] == deviceId) {
            return true;
        }
    }
    return false;
}

// Stores an id once however many of its events wait. BeginFrame resets only the count, so older
// ids past it are not read.
void InputSystem::DeferTouch(std::int64_t deviceId) {
    if (!TouchDeferred(deviceId) &&
        _deferredTouchCount < static_cast<int>(_deferredTouchIds.size())) {
        _deferredTouchIds[static_cast<std::size_t>(_deferredTouchCount++)] = deviceId;
    }
}

// A finger that ended this frame still counts, so the mouse cannot start a pretend finger until
// the next frame.
bool InputSystem::RealFingerDown() const {
    return std::any_of(_slots.begin(), _slots.end(),
                       [](const Slot& s) { return s.active && !s.fromMouse; });
}

bool InputSystem::anyKey() const {
    return std::any_of(_keys.begin(), _keys.end(), [](const Button& b) { return b.held; }) ||
           std::any_of(_buttons.begin(), _buttons.end(), [](const Button& b) { return b.held; });
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(_keys.begin(), _keys.end(), [](const Button& b) { return b.down; }) ||
           std::any_of(_buttons.begin(), _buttons.end(), [](const Button& b) { return b.down; });
}

bool InputSystem::GetMouseButton(int button) const {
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

// Opposite keys cancel out: D and A together give 1 - 1 = 0. With the default scale of 0.1, 25
// pixels of mouse motion read as 2.5.
float InputSystem::GetAxisRaw(std::string_view axis) const {
    auto held = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    if (axis == "Horizontal") {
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
    // A misspelt axis is likely to be read again every frame, so the name is remembered to log it
    // once.
    if (std::find(_reportedAxes.begin(), _reportedAxes.end(), axis) == _reportedAxes.end()) {
        _reportedAxes.emplace_back(axis);
        spdlog::error("input: no axis named '{}' (known: Horizontal, Vertical, Mouse X, Mouse Y, "
                      "Mouse ScrollWheel)",
                      axis);
    }
    return 0.0f;
}

} // namespace engine
