/*
 * Start records where the element was placed, and Update adds up game time and sets the position
 * to that rest point plus OffsetAt.
 */
#include "game/tutorial/TutorHintsMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace game {

engine::Vec2 TutorHintsMotion::OffsetAt(float seconds) const {
    // A zero or negative period counts as one second, which avoids dividing by zero.
    const float period = periodSeconds > 0.0f ? periodSeconds : 1.0f;
    const float phase = 2.0f * std::numbers::pi_v<float> * seconds / period;
    // With radius 55 and period 2, the offset is (55, 0) at 0 s and (0, 55) at 0.5 s.
    if (path == HintPath::CIRCLE) {
        return {radius * std::cos(phase), radius * std::sin(phase)};
    }
    return {radius * std::sin(phase), 0.0f};
}

void TutorHintsMotion::Start() {
    if (const auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) {
        _rest = rect->anchoredPosition;
    }
}

void TutorHintsMotion::Update() {
    _elapsed += engine::Time::deltaTime();
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) {
        // Adding to the fixed rest point, not the current position, prevents drift.
        rect->anchoredPosition = _rest + OffsetAt(_elapsed);
    }
}

} // namespace game
