/*
 * Builds up a sequence through chained calls that pass their work to the runner, which looks the
 * sequence up by index and generation. Every builder returns the same object even when its checks
 * fail, so a chain carries on and the rejected step is silently skipped.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenRunner.h"
#include "engine/tween/internal/TweenEntry.h"

#include <cmath>

namespace engine {
Sequence& Sequence::Append(const Tween& tween) {
    // Only the tween's index is handed over, and it has meaning only within its own runner, so the
    // runners must match.
    if (_runner != nullptr && tween._runner == _runner && tween.IsActive()) {
        _runner->AddToSequence(_index, _generation, tween._index, TweenRunner::Placement::APPEND,
                               0.0);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (_runner != nullptr && tween._runner == _runner && tween.IsActive()) {
        _runner->AddToSequence(_index, _generation, tween._index, TweenRunner::Placement::JOIN,
                               0.0);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (_runner != nullptr && tween._runner == _runner && tween.IsActive()) {
        _runner->AddToSequence(_index, _generation, tween._index, TweenRunner::Placement::INSERT,
                               atSeconds);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* e = _runner != nullptr ? _runner->Find(_index, _generation) : nullptr;
    if (e != nullptr && std::isfinite(seconds) && seconds > 0.0f) {
        // Adds no entry, only raises the minimum length: a loop of 2 s with an interval of 0.5 s
        // gets 2.5 s. Zero, negative and non-finite intervals change nothing.
        e->m_minLength = _runner->LoopLength(_index) + seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    // Checked before MakeCallback, so a stale sequence does not leave a callback behind that
    // belongs to nothing.
    if (_runner != nullptr && _runner->Find(_index, _generation) != nullptr) {
        // Read before the callback is added, so it is placed at the end as it stood until then.
        const double at = _runner->LoopLength(_index);
        const Tween callback = _runner->MakeCallback(std::move(call));
        _runner->AddToSequence(_index, _generation, callback._index, TweenRunner::Placement::CALL,
                               at);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> call) {
    if (_runner != nullptr && _runner->Find(_index, _generation) != nullptr) {
        const Tween callback = _runner->MakeCallback(std::move(call));
        _runner->AddToSequence(_index, _generation, callback._index, TweenRunner::Placement::CALL,
                               atSeconds);
    }
    return *this;
}

float Sequence::Duration() const {
    if (_runner == nullptr || _runner->Find(_index, _generation) == nullptr) {
        // A sequence that is no longer found also reports 0.
        return 0.0f;
    }
    return static_cast<float>(_runner->LoopLength(_index));
}

} // namespace engine
