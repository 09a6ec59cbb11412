// Frames of routines come from free lists kept per size: a behaviour that starts a routine
// when something happens (a zone entered, a button pressed) then costs no heap allocation
// after the first time, and a frame loop running such behaviours allocates nothing. Sizes
// are rounded up to 64 bytes; frames over 4 KiB (none of the game's come close) go to the
// heap. Freed frames stay on their thread's list for the next routine of that size; the
// lists are given back when the thread ends.
#include "engine/core/Routine.h"

#include <array>
#include <cstddef>
#include <new>

namespace engine::internal {

namespace {

constexpr std::size_t GRAIN = 64;
constexpr std::size_t CLASSES = 64; // up to 4 KiB

struct FreeFrame {
    FreeFrame* next;
};

struct FrameLists {
    std::array<FreeFrame*, CLASSES> heads{};
    ~FrameLists() {
        for (FreeFrame*& head : heads) {
            while (head != nullptr) {
                FreeFrame* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }
};

thread_local FrameLists t_lists;

std::size_t ClassOf(std::size_t size) {
    return (size + GRAIN - 1) / GRAIN - 1;
}

} // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= CLASSES) {
        return ::operator new(size);
    }
    if (FreeFrame* frame = t_lists.heads[c]) {
        t_lists.heads[c] = frame->next;
        return frame;
    }
    return ::operator new((c + 1) * GRAIN);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= CLASSES) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = t_lists.heads[c];
    t_lists.heads[c] = free;
}

} // namespace engine::internal
