/*
 * Holds posted work until a later frame and then runs what is due in order. OnFrameStart moves due
 * items from _pending to _running, sorts and runs them; work posted meanwhile waits in _pending
 * for a later frame, while CancelOwner reaches both lists.
 */
#include "engine/services/ServiceQueue.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void ServiceQueue::Post(const void* owner, float delaySeconds, std::function<void()> work) {
    // Negative and NaN delays count as 0.
    const double delay = delaySeconds > 0.0f ? static_cast<double>(delaySeconds) : 0.0;
    _pending.push_back({owner, Time::unscaledTimeAsDouble() + delay, Time::frameCount(), ++_serial,
                        std::move(work)});
}

void ServiceQueue::CancelOwner(const void* owner) {
    std::erase_if(_pending, [owner](const Item& item) { return item.owner == owner; });
    for (Item& item : _running) {
        if (item.owner == owner) {
            // Emptied, not erased, because the drain is walking _running by index.
            item.work = nullptr;
        }
    }
}

void ServiceQueue::OnFrameStart() {
    const double now = Time::unscaledTimeAsDouble();
    const long frame = Time::frameCount();
    const auto isDue = [now, frame](const Item& item) {
        // Work posted in frame 7 with no delay runs in frame 8 at the earliest.
        return item.postedFrame < frame && item.due <= now;
    };
    _running.clear();
    for (Item& item : _pending) {
        if (isDue(item)) {
            _running.push_back(std::move(item));
        }
    }
    if (_running.empty()) {
        return;
    }
    // The moved-from items still match: isDue reads only postedFrame and due, which a move leaves
    // unchanged.
    std::erase_if(_pending, isDue);
    std::sort(_running.begin(), _running.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.serial < b.serial;
    });
    // By index: work may post (into _pending) or cancel (clearing entries here).
    for (std::size_t i = 0; i < _running.size(); ++i) {
        if (_running[i].work) {
            // Moved out first, so that work cancelling its own owner does not destroy the function
            // being run.
            std::function<void()> work = std::move(_running[i].work);
            work();
        }
    }
    _running.clear();
}

} // namespace engine
