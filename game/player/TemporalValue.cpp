/*
 * Runs a notice as two chained tweens on the canvas group's alpha: the end of the fade-in starts
 * the fade-out, whose end hides the notice.
 */
#include "game/player/TemporalValue.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void TemporalValue::Show() {
    // Showing again during a fade-out would otherwise leave two tweens pulling alpha in opposite
    // directions.
    _fadeIn.Kill();
    _fadeOut.Kill();
    if (m_canvasGroup == nullptr) {
        // With no canvas group there is nothing to fade, and no tween hides the notice later.
        gameObject().SetActive(true);
        return;
    }
    m_canvasGroup->alpha = 0.0f;
    gameObject().SetActive(true);
    engine::TweenRunner& tweens = engine::Tweens::Runner();
    _fadeIn =
        tweens.To(&m_canvasGroup->alpha, 1.0f, m_fadeInDuration).SetTarget(this).OnComplete([this] {
            _fadeOut = engine::Tweens::Runner()
                           .To(&m_canvasGroup->alpha, 0.0f, m_fadeDuration)
                           .SetTarget(this)
                           .OnComplete([this] { Hide(); });
        });
}

void TemporalValue::OnDestroy() {
    // Both tweens' callbacks use this object, so neither may outlive it.
    _fadeIn.Kill();
    _fadeOut.Kill();
    ItemNotify::OnDestroy();
}

} // namespace game
