/*
 * Scales a target up while a pointer holds it and back when the pointer lifts or slides off. The
 * handlers only pick a scale; ScaleTo replaces the running tween with one that starts from the
 * current size. _isDown survives a slide off, so sliding back in grows the target again.
 */
#include "game/rate/ButtonScale.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace game {

void ButtonScale::Awake() {
    if (_tfTarget == nullptr) {
        _tfTarget = &transform();
    }
    _tfTarget->SetLocalScale(engine::Vec3(_normalScale));
}

void ButtonScale::OnDestroy() {
    _tween.Kill();
}

void ButtonScale::OnPointerDown(const engine::ui::PointerEventData& /*event*/) {
    _isDown = true;
    ScaleTo(_pressedScale);
}

void ButtonScale::OnPointerUp(const engine::ui::PointerEventData& /*event*/) {
    _isDown = false;
    ScaleTo(_normalScale);
}

void ButtonScale::OnPointerEnter(const engine::ui::PointerEventData& /*event*/) {
    if (_isDown) {
        ScaleTo(_pressedScale);
    }
}

void ButtonScale::OnPointerExit(const engine::ui::PointerEventData& /*event*/) {
    if (_isDown) {
        ScaleTo(_normalScale);
    }
}

// At speed 1 a full press from 1.0 to 1.1 takes 0.1 s, and a release caught at 1.05 takes 0.05 s.
// A speed of zero or less gives a duration of 0.
void ButtonScale::ScaleTo(float scale) {
    _tween.Kill();
    if (_tfTarget == nullptr || !engine::Tweens::IsInstalled()) {
        return;
    }
    // The time is what the distance takes at the fixed speed, so a half-way press returns
    // in half the time.
    const float seconds =
        _scaleSpeed > 0.0f ? std::abs(scale - _tfTarget->localScale().x) / _scaleSpeed : 0.0f;
    engine::Transform* target = _tfTarget;
    _tween = engine::Tweens::Runner()
                 .To<engine::Vec3>([target] { return target->localScale(); },
                                   [target](engine::Vec3 s) { target->SetLocalScale(s); },
                                   engine::Vec3(scale), seconds)
                 .SetRealTime()
                 .SetTarget(this);
}

} // namespace game
