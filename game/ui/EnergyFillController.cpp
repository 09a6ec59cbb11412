/*
 * Colours the battery bar and runs its low-charge blink as a coroutine that starts one colour fade
 * after another. SetStateColor is the entry point; it first stops the blink that is running, then
 * applies the new state.
 */
#include "game/ui/EnergyFillController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

EnergyFillController::EnergyFillController(engine::ui::Image* image,
                                           const BatteryBarSettings& settings)
    : m_settings(settings), m_image(image) {}

void EnergyFillController::Awake() {
    if (m_image != nullptr) {
        m_normalColor = m_image->color;
    }
}

void EnergyFillController::OnDestroy() {
    _fade.Kill();
}

void EnergyFillController::SetStateColor(bool isLow) {
    if (m_image == nullptr) {
        return;
    }
    // Must come before the colour is written, or a running fade would overwrite it.
    StopBlinking();
    _lowShown = isLow;
    if (!isLow) {
        m_image->color = m_normalColor;
        return;
    }
    m_image->color = m_lowColor;
    // On an inactive object, or without a tween runner, the bar stays in the steady low colour.
    if (gameObject().activeInHierarchy() && engine::Tweens::IsInstalled()) {
        _blinking = StartRoutine(Blink());
    }
}

void EnergyFillController::StopBlinking() {
    _fade.Kill();
    if (_blinking.valid()) {
        // Killing the fade alone would leave the loop free to start the next one.
        StopRoutine(_blinking);
        _blinking = {};
    }
}

engine::Routine EnergyFillController::Blink() {
    engine::TweenRunner& tweens = engine::Tweens::Runner();
    while (true) {
        // One blink is two fades, so an interval of 0.35 s gives a cycle of about 0.7 s.
        _fade = tweens.To(&m_image->color, m_normalColor, m_blinkingInterval).SetTarget(this);
        co_await engine::Wait::Until([this] { return !_fade.IsActive(); });
        _fade = tweens.To(&m_image->color, m_lowColor, m_blinkingInterval).SetTarget(this);
        co_await engine::Wait::Until([this] { return !_fade.IsActive(); });
    }
}

} // namespace game
