/*
 * Runs the panel's timed fill: showing it restarts one linear tween on the bar, and the tween's
 * completion hides the panel.
 */
#include "game/ui/PanelLoading.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void PanelLoading::Show() {
    BasePanel::Show();
    // A Show during a running fill drops the earlier tween, whose completion would otherwise hide
    // the panel too early.
    _fill.Kill();
    if (fillLoading == nullptr || !engine::Tweens::IsInstalled()) {
        return;
    }
    fillLoading->fillAmount = 0.0f;
    const engine::Ref<PanelLoading> self(this);
    _fill = engine::Tweens::Runner()
                .To(&fillLoading->fillAmount, 1.0f, FILL_SECONDS)
                .SetEase(engine::Ease::LINEAR)
                .SetTarget(this)
                .OnComplete([self] {
                    if (PanelLoading* panel = self.Get()) {
                        panel->Hide();
                    }
                });
}

void PanelLoading::OnDestroy() {
    _fill.Kill();
}

} // namespace game
