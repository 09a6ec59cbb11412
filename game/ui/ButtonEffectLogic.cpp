/*
 * Turns pointer events into a scale effect, a click sound and the button's own event lists. Each
 * pointer handler passes the event to the base Button first, then fires its list, then starts an
 * effect. Both effects share one tween slot and the resting scale, which Awake reads from the
 * transform. Without an installed tween runner the scale jumps straight to its end value.
 */
#include "game/ui/ButtonEffectLogic.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/ui/SoundManager.h"

namespace game {

void ButtonEffectLogic::Awake() {
    _initScale = transform().localScale();
}

void ButtonEffectLogic::OnDestroy() {
    if (engine::Tweens::IsInstalled()) {
        // Everything that animates this transform (the effects, a popup's close-button
        // reveal) writes through it.
        engine::Tweens::Runner().KillTarget(&transform());
    }
}

void ButtonEffectLogic::SetInitScale(const engine::Vec3& scale) {
    _initScale = scale;
    transform().SetLocalScale(scale);
}

void ButtonEffectLogic::EffectDown() {
    if (hasEffect) {
        ScaleUp();
    }
}

void ButtonEffectLogic::EffectUp() {
    if (hasEffect) {
        ScaleDown();
    }
}

void ButtonEffectLogic::OnPointerEnter(const engine::ui::PointerEventData& event) {
    Button::OnPointerEnter(event);
    onEnter.Invoke();
    EffectDown();
}

void ButtonEffectLogic::OnPointerExit(const engine::ui::PointerEventData& event) {
    Button::OnPointerExit(event);
    onExit.Invoke();
    EffectUp();
}

void ButtonEffectLogic::OnPointerDown(const engine::ui::PointerEventData& event) {
    Button::OnPointerDown(event);
    onDown.Invoke();
    if (hasEffect) {
        // Entering has already played this effect without a sound; going down restarts it from the
        // resting scale.
        ScaleUp();
        if (hasSound) {
            PlayClick();
        }
    }
}

void ButtonEffectLogic::OnPointerUp(const engine::ui::PointerEventData& event) {
    Button::OnPointerUp(event);
    onUp.Invoke();
    EffectUp();
}

namespace {

// Targeting the transform lets OnDestroy stop the effect through KillTarget, which matters because
// the setter holds a raw pointer to it.
engine::Tween ScaleEffect(engine::Transform& t, engine::Vec3 from, engine::Vec3 to, float seconds,
                          engine::Ease ease) {
    t.SetLocalScale(from);
    return engine::Tweens::Runner()
        .FromTo<engine::Vec3>([target = &t](engine::Vec3 s) { target->SetLocalScale(s); }, from, to,
                              seconds)
        .SetEase(ease)
        .SetRealTime()
        .SetTarget(&t);
}

} // namespace

void ButtonEffectLogic::ScaleUp() {
    _effect.Kill();
    // Computed from the resting scale, not the current one, so repeated presses do not add up: 1.0
    // gives 0.9 every time.
    const engine::Vec3 pressed = _initScale * PRESSED_SCALE;
    if (!engine::Tweens::IsInstalled()) {
        transform().SetLocalScale(pressed);
        return;
    }
    _effect = ScaleEffect(transform(), _initScale, pressed, PRESS_SECONDS, engine::Ease::IN_BOUNCE);
}

void ButtonEffectLogic::ScaleDown() {
    _effect.Kill();
    if (!engine::Tweens::IsInstalled()) {
        transform().SetLocalScale(_initScale);
        return;
    }
    // Starts at the full pressed scale even if the press was cut short: a resting scale of 2
    // springs from 1.8 to 2.
    _effect = ScaleEffect(transform(), _initScale * PRESSED_SCALE, _initScale, RELEASE_SECONDS,
                          engine::Ease::OUT_ELASTIC);
}

void ButtonEffectLogic::PlayClick() {
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayShot(sound->click);
    }
}

} // namespace game
