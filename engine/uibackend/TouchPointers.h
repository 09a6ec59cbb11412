#pragma once
// The input system's touches (the mouse acting as a finger among them) as the UI's pointers:
// what every input pump hands to UiSystem::SubmitPointers each frame.
#include "engine/ui/PointerEvents.h"

#include <cstddef>
#include <span>

namespace engine {
class InputSystem;
}

namespace engine::ui {

// Writes up to out.size() pointers, in touch order; returns how many were written.
std::size_t TouchPointers(const InputSystem& input, std::span<PointerInput> out);

} // namespace engine::ui
