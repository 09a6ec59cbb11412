#pragma once
// Routines are C++20 coroutines owned by a Behaviour:
//
//     Routine Blink() {
//         while (true) {
//             co_await Wait::Seconds(0.5f);
//             Toggle();
//         }
//     }
//     StartRoutine(Blink());
//
// A routine runs at once up to its first wait. Waits resume after Update, in the order the
// routines were started; Wait::EndOfFrame resumes after LateUpdate and drawing. A wait never
// resumes in the frame it began, except EndOfFrame. `co_await Child()` runs the child and
// resumes the parent in the pass where the child finishes.
#include "engine/core/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Behaviour;

namespace internal {
// Routine frames, reused through free lists per size (RoutineFrames.cpp).
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
} // namespace internal

enum class WaitKind { NONE, NEXT_FRAME, GAME_SECONDS, REAL_SECONDS, END_OF_FRAME, UNTIL, CHILD };

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind wait = WaitKind::NONE;
        double until = 0.0;  // seconds on the clock the wait uses
        long sinceFrame = 0; // frame in which the wait began
        bool (*predicate)(const void*) = nullptr;
        const void* predicateObject = nullptr;
        Handle child{};
        Handle parent{};

        ~promise_type() {
            if (child) {
                child.destroy();
            }
        }
        static void* operator new(std::size_t size) { return internal::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            internal::FreeRoutineFrame(frame, size);
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !_handle; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle{};
};

struct RoutineHandle {
    std::uint64_t id = 0;
    [[nodiscard]] bool valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace internal {
void BeginWait(Routine::promise_type& promise, WaitKind kind, double seconds);
}

namespace Wait {

// Game time (scaled; holds while timeScale is 0).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        internal::BeginWait(h.promise(), WaitKind::GAME_SECONDS, seconds);
    }
    void await_resume() const noexcept {}
};

// Real time, ignoring timeScale.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        internal::BeginWait(h.promise(), WaitKind::REAL_SECONDS, seconds);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        internal::BeginWait(h.promise(), WaitKind::NEXT_FRAME, 0.0);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        internal::BeginWait(h.promise(), WaitKind::END_OF_FRAME, 0.0);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first pass (from the next frame on) where `predicate()` is true. The
// predicate lives in the awaiting routine's frame, so waiting allocates nothing.
template <typename Predicate> struct Until {
    Predicate predicate;
    explicit Until(Predicate p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& promise = h.promise();
        internal::BeginWait(promise, WaitKind::UNTIL, 0.0);
        promise.predicate = [](const void* self) {
            return static_cast<bool>(static_cast<const Until*>(self)->predicate());
        };
        promise.predicateObject = this;
    }
    void await_resume() const noexcept {}
};

} // namespace Wait
} // namespace engine
