/*
 * Runs a pop-up notice on tweens. Show makes it opaque and active, starts the rise and queues the
 * fade behind it, and the end of the fade calls Hide. Each tween is tagged with this object so
 * that OnDestroy can cancel them together.
 */
#include "game/ui/ItemNotify.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr float STAYS_BELOW = 0.01f; // seconds: a shorter fade means the notice stays
}

void ItemNotify::SetItemInfo(const std::string& content) {
    if (txtName != nullptr) {
        txtName->text = content;
    }
}

void ItemNotify::SetItemColor(const engine::Color& color) {
    if (m_bg != nullptr) {
        m_bg->color = color;
    }
}

void ItemNotify::Show() {
    _fade.Kill();
    if (m_canvasGroup != nullptr) {
        m_canvasGroup->alpha = 1.0f;
    }
    gameObject().SetActive(true);
    if (m_fadeDuration < STAYS_BELOW) {
        return;
    }
    engine::TweenRunner& tweens = engine::Tweens::Runner();
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) {
        tweens
            .To(&rect->anchoredPosition.y, rect->anchoredPosition.y + m_yOffsetMove, m_fadeDuration)
            .SetEase(engine::Ease::OUT_CUBIC)
            .SetTarget(this);
    } else {
        engine::Transform* t = &transform();
        const float toY = t->position().y + m_yOffsetMove;
        // Reads the position afresh at each step and replaces only y, so sideways movement from
        // elsewhere survives the rise.
        tweens
            .To<float>([t] { return t->position().y; },
                       [t](float y) {
                           engine::Vec3 p = t->position();
                           p.y = y;
                           t->SetPosition(p);
                       },
                       toY, m_fadeDuration)
            .SetEase(engine::Ease::OUT_CUBIC)
            .SetTarget(this);
    }
    // The delay equals the rise time: with the default 1.0 the notice rises from 0 to 1 s and
    // fades from 1 to 2 s.
    if (m_canvasGroup != nullptr) {
        _fade = tweens.To(&m_canvasGroup->alpha, 0.0f, m_fadeDuration)
                    .SetDelay(m_fadeDuration)
                    .SetTarget(this)
                    .OnComplete([this] { Hide(); });
    }
}

void ItemNotify::Hide() {
    if (gameObject().activeSelf()) {
        gameObject().SetActive(false);
    }
}

// The tweens hold pointers into this notice and a callback to it, so they must not outlive it.
void ItemNotify::OnDestroy() {
    if (engine::Tweens::IsInstalled()) {
        engine::Tweens::Runner().KillTarget(this);
    }
}

} // namespace game
