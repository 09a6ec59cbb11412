/*
 * Forwards the calls on a handle to the entry it names in its runner. Each setter looks the entry
 * up again by index and generation and does nothing when that fails, so no pointer into the pool
 * is kept between calls. Kill leaves that check to the runner.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenRunner.h"
#include "engine/tween/internal/TweenEntry.h"

#include <cmath>

namespace engine {

bool Tween::IsActive() const {
    return _runner != nullptr && _runner->Find(_index, _generation) != nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* e = _runner != nullptr ? _runner->Find(_index, _generation) : nullptr) {
        e->m_ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* e = _runner != nullptr ? _runner->Find(_index, _generation) : nullptr) {
        // Negative, infinite and NaN delays become 0, which keeps the sum in TotalTime finite.
        e->m_delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* e = _runner != nullptr ? _runner->Find(_index, _generation) : nullptr) {
        // A child with endless loops would make its sequence infinitely long, so inside a sequence
        // a negative count becomes 1.
        const bool nested = e->m_parent != internal::NO_ENTRY;
        // Zero loops would be a tween that never plays; treat it as one.
        e->m_loops = count < 0 ? (nested ? 1 : -1) : (count == 0 ? 1 : count);
        e->m_loopType = type;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto* e = _runner != nullptr ? _runner->Find(_index, _generation) : nullptr) {
        e->m_realTime = realTime;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto* e = _runner != nullptr ? _runner->Find(_index, _generation) : nullptr) {
        // Only compared by address in TreeHasTarget, never dereferenced.
        e->m_target = target;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    if (auto* e = _runner != nullptr ? _runner->Find(_index, _generation) : nullptr) {
        e->m_onComplete = std::move(call);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (_runner != nullptr) {
        _runner->KillHandle(_index, _generation, complete);
    }
}

} // namespace engine
