#pragma once
// The signal that the current language changed and every shown text should be translated
// again. A minimal multicast: subscribers run in subscription order.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

namespace engine {

class LocaleRefreshEvent {
public:
    using Token = std::uint64_t; // 0 is never handed out

    Token Subscribe(std::function<void()> call);
    // Unknown or already removed tokens are ignored. Safe from inside a subscriber: a
    // subscriber removed during Invoke is not called afterwards.
    void Unsubscribe(Token token);
    // Subscribers added during Invoke are first called by the next Invoke.
    void Invoke();

    [[nodiscard]] std::size_t SubscriberCount() const;

private:
    struct Subscriber {
        Token m_token = 0; // 0 once unsubscribed during Invoke
        std::function<void()> m_call;
    };

    // A deque keeps the running subscriber in place while others subscribe.
    std::deque<Subscriber> _subscribers;
    Token _nextToken = 1;
    int _invokeDepth = 0;
    bool _needsCompaction = false;
};

} // namespace engine
