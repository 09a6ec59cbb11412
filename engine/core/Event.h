#pragma once
// Multicast events: subscribers run in subscription order. Unsubscribing (or subscribing)
// from inside a handler is safe; a handler removed mid-invoke is not called afterwards.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <typename Signature> class Event;

template <typename... Args> class Event<void(Args...)> {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        const EventToken token = ++_lastToken;
        _handlers.push_back({token, std::move(handler)});
        return token;
    }

    void Unsubscribe(EventToken token) {
        for (auto& entry : _handlers) {
            if (entry.token == token) {
                entry.token = 0;
                _needsCompaction = true;
            }
        }
        if (_invokeDepth == 0) {
            Compact();
        }
    }

    void Clear() {
        for (auto& entry : _handlers) {
            entry.token = 0;
        }
        _needsCompaction = true;
        if (_invokeDepth == 0) {
            Compact();
        }
    }

    // Handlers added during the invoke wait for the next one.
    void Invoke(Args... args) {
        ++_invokeDepth;
        const std::size_t count = _handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_handlers[i].token != 0) {
                // Copy: the handler may unsubscribe itself and the vector may grow.
                Handler handler = _handlers[i].handler;
                handler(args...);
            }
        }
        if (--_invokeDepth == 0) {
            Compact();
        }
    }

    [[nodiscard]] std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const auto& entry : _handlers) {
            n += entry.token != 0 ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };

    void Compact() {
        if (!_needsCompaction) {
            return;
        }
        std::erase_if(_handlers, [](const Entry& e) { return e.token == 0; });
        _needsCompaction = false;
    }

    std::vector<Entry> _handlers;
    EventToken _lastToken = 0;
    int _invokeDepth = 0;
    bool _needsCompaction = false;
};

} // namespace engine
