#include "engine/locale/LocaleRefreshEvent.h"

#include <algorithm>

namespace engine {

LocaleRefreshEvent::Token LocaleRefreshEvent::Subscribe(std::function<void()> call) {
    const Token token = _nextToken++;
    _subscribers.push_back(Subscriber{token, std::move(call)});
    return token;
}

void LocaleRefreshEvent::Unsubscribe(Token token) {
    if (token == 0) {
        return;
    }
    for (auto it = _subscribers.begin(); it != _subscribers.end(); ++it) {
        if (it->m_token != token) {
            continue;
        }
        if (_invokeDepth > 0) {
            // The subscriber may be the one running: mark it now, destroy it afterwards.
            it->m_token = 0;
            _needsCompaction = true;
        } else {
            _subscribers.erase(it);
        }
        return;
    }
}

void LocaleRefreshEvent::Invoke() {
    ++_invokeDepth;
    const std::size_t count = _subscribers.size();
    for (std::size_t i = 0; i < count && i < _subscribers.size(); ++i) {
        // Called in place, not from a copy, so a subscriber removed by an earlier one in
        // this round is skipped; removal during Invoke only marks the slot.
        if (_subscribers[i].m_token != 0 && _subscribers[i].m_call) {
            _subscribers[i].m_call();
        }
    }
    if (--_invokeDepth == 0 && _needsCompaction) {
        std::erase_if(_subscribers, [](const Subscriber& s) { return s.m_token == 0; });
        _needsCompaction = false;
    }
}

std::size_t LocaleRefreshEvent::SubscriberCount() const {
    return static_cast<std::size_t>(
        std::count_if(_subscribers.begin(), _subscribers.end(),
                      [](const Subscriber& s) { return s.m_token != 0; }));
}

} // namespace engine
