#pragma once
// Sees every frame's raw input events as the input system takes them, before they are
// applied: what a recording needs to play the same frames again (the system's own handling of
// the events is a function of them, so the frame's keys, touches and axes follow).
#include "engine/platform/InputEvent.h"

#include <span>

namespace engine {

class InputTap {
public:
    virtual ~InputTap() = default;
    // Main thread, once per InputSystem::BeginFrame, also for a frame with no events. The
    // span lasts for the call only.
    virtual void OnFrameEvents(std::span<const InputEvent> events) = 0;
};

} // namespace engine
