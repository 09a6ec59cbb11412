/*
 * Copies the input system's touches into the caller's array, translating each phase to the UI's
 * enum. The loop ends when either the touches or the array runs out, so touches beyond out.size()
 * are left out.
 */
#include "engine/uibackend/TouchPointers.h"

#include "engine/platform/InputSystem.h"

namespace engine::ui {

namespace {

PointerPhase ToPhase(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::BEGAN:
        return PointerPhase::BEGAN;
    case TouchPhase::MOVED:
        return PointerPhase::MOVED;
    case TouchPhase::STATIONARY:
        return PointerPhase::STATIONARY;
    case TouchPhase::ENDED:
        return PointerPhase::ENDED;
    case TouchPhase::CANCELED:
        return PointerPhase::CANCELED;
    }
    // Reached only by a value outside the cases above, which then counts as a cancelled touch.
    return PointerPhase::CANCELED;
}

} // namespace

std::size_t TouchPointers(const InputSystem& input, std::span<PointerInput> out) {
    std::size_t n = 0;
    for (int i = 0; i < input.touchCount() && n < out.size(); ++i) {
        const Touch& t = input.GetTouch(i);
        out[n++] = {t.fingerId, t.position, ToPhase(t.phase)};
    }
    return n;
}

} // namespace engine::ui
