#pragma once
// Answers of outside services, handed to the game on the main thread at the start of a
// later frame (the frame loop's OnFrameStart, before any game code of that frame runs).
//
// A service client posts its completion here instead of calling back from inside the request,
// so the caller never sees its callback run before the request returns, and the order of a
// frame stays the same whether a service answers fast or slow. Delays are real seconds: a
// simulated network keeps answering while the game is paused (time scale 0).
//
// Main thread only. A client whose SDK answers on a thread of its own hands the answer over
// to the main thread first (the jobs module's shape) and posts from there.
#include "engine/core/EngineSystem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class ServiceQueue final : public EngineSystem {
public:
    ServiceQueue() = default;
    ServiceQueue(const ServiceQueue&) = delete;
    ServiceQueue& operator=(const ServiceQueue&) = delete;

    // Runs `work` at the start of the first frame after this one that begins at least
    // `delaySeconds` of real time from now. Work that comes due in the same frame runs in the
    // order of its due times, then in posting order. `owner` groups work for CancelOwner.
    void Post(const void* owner, float delaySeconds, std::function<void()> work);
    // Drops every waiting item of `owner`, also one due later in the frame being drained
    // (an owner going away must not be called back).
    void CancelOwner(const void* owner);
    [[nodiscard]] std::size_t PendingCount() const { return _pending.size(); }

    void OnFrameStart() override;

private:
    struct Item {
        const void* owner;
        double due;       // real clock, seconds
        long postedFrame; // Time::frameCount() when posted
        std::uint64_t serial;
        std::function<void()> work;
    };

    std::vector<Item> _pending;
    std::vector<Item> _running; // the items of the drain in progress; reused
    std::uint64_t _serial = 0;
};

} // namespace engine
