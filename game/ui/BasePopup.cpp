#include "game/ui/BasePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/ButtonEffectLogic.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

// The start value is read through the getter, not passed in, so a hide that interrupts a
// half-grown popup shrinks it from the scale it has reached.
engine::Tween ScaleTo(engine::Transform& t, engine::Vec3 to, float seconds) {
    return engine::Tweens::Runner().To<engine::Vec3>(
        [target = &t] { return target->localScale(); },
        [target = &t](engine::Vec3 s) { target->SetLocalScale(s); }, to, seconds);
}

// Kept from construction to destruction rather than Awake to OnDestroy: several popups
// replace those calls without passing them on. Main thread only, like every component.
std::vector<BasePopup*>& LivePopups() {
    static std::vector<BasePopup*> live;
    return live;
}

} // namespace

BasePopup::BasePopup(const PopupParts& parts)
    : main(parts.main), btnClose(parts.btnClose), scaleMain(parts.scaleMain),
      _timeScale(parts.timeScale) {
    LivePopups().push_back(this);
}

BasePopup::~BasePopup() {
    auto& live = LivePopups();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool BasePopup::AnyShown() {
    return std::any_of(LivePopups().begin(), LivePopups().end(), [](const BasePopup* p) {
        return p->isShow && p->gameObject().activeInHierarchy();
    });
}

void BasePopup::Awake() {
    if (btnClose != nullptr) {
        // The handle reads empty once this popup is gone, should the button outlive it.
        btnClose->onClick.Subscribe([self = engine::Ref<BasePopup>(this)] {
            if (self) {
                self->Hide();
            }
        });
    }
}

void BasePopup::OnDestroy() {
    KillAnimations();
}

// A show that interrupts a hide (or the reverse) takes over: the older animation's end
// must not deactivate a popup that was just opened again.
void BasePopup::KillAnimations() {
    _fade.Kill();
    _scale.Kill();
    _closeReveal.Kill();
}

void BasePopup::Show() {
    isShow = true;
    KillAnimations();
    if (btnClose != nullptr) {
        btnClose->gameObject().SetActive(false);
    }
    gameObject().SetActive(true);
    if (main == nullptr) {
        OnShowed();
        return;
    }
    engine::TweenRunner& tweens = engine::Tweens::Runner();
    _fade = tweens.FromTo(&main->alpha, 0.0f, 1.0f, _timeScale).SetTarget(this).OnComplete([this] {
        OnShowed();
    });
    if (scaleMain) {
        engine::Transform* body = &main->transform();
        _scale =
            tweens
                .FromTo<engine::Vec3>([body](engine::Vec3 s) { body->SetLocalScale(s); },
                                      engine::Vec3(HIDDEN_SCALE), engine::Vec3(1.0f), _timeScale)
                .SetEase(engine::Ease::OUT_BACK)
                .SetTarget(this);
    }
}

void BasePopup::OnShowed() {
    if (btnClose == nullptr) {
        return;
    }
    engine::Transform& close = btnClose->transform();
    btnClose->gameObject().SetActive(true);
    // Zero scale keeps the active button invisible during the delay. With timeScale 0.2 it starts
    // to grow 1.2 s after the fade ends and is full size 0.2 s later.
    close.SetLocalScale(engine::Vec3(0.0f));
    // Target the button's transform so that the button's end stops it too.
    _closeReveal = ScaleTo(close, engine::Vec3(1.0f), _timeScale)
                       .SetDelay(_timeScale + CLOSE_EXTRA_DELAY)
                       .SetTarget(&close);
}

void BasePopup::Hide() {
    isShow = false;
    KillAnimations();
    if (main == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    engine::TweenRunner& tweens = engine::Tweens::Runner();
    if (scaleMain) {
        _scale = ScaleTo(main->transform(), engine::Vec3(HIDDEN_SCALE), _timeScale)
                     .SetEase(engine::Ease::IN_BACK)
                     .SetTarget(this);
    }
    // The object must stay active until the fade ends, or the popup would vanish at once.
    _fade = tweens.To(&main->alpha, 0.0f, _timeScale).SetTarget(this).OnComplete([this] {
        gameObject().SetActive(false);
    });
}

} // namespace game
