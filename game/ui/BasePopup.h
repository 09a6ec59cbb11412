#pragma once
// Base of every popup: a window that fades in (and grows from 70 %) when shown, fades out
// (and shrinks) when hidden, and reveals its close button a second after it finished
// opening. Popups do not stack or pause the game; each one closes itself.
//
// The animations run on game time: while the time scale is 0 a popup holds where it is.
//
// Every popup alive is known to BasePopup::AnyShown, so layers that must never cover a popup
// (the tutorial's hints) can step aside while one is open.
//
// Put the popup on its root object, with the parts given to the constructor: the close
// button is wired to the virtual Hide in the creation step (Awake), so a subclass's Hide
// runs on close.
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

class ButtonEffectLogic;

struct PopupParts {
    // The window's body: its group opacity fades and its transform scales.
    engine::ui::CanvasGroup* main = nullptr;
    ButtonEffectLogic* btnClose = nullptr; // optional
    bool scaleMain = true;                 // false: show and hide only fade
    float timeScale = 0.2f;                // seconds of every show and hide animation
};

class BasePopup : public engine::Behaviour {
public:
    static constexpr float HIDDEN_SCALE = 0.7f; // of main, at the start of a show
    static constexpr float CLOSE_EXTRA_DELAY =
        1.0f; // seconds beyond timeScale before the close button grows

    engine::ui::CanvasGroup* main = nullptr;
    ButtonEffectLogic* btnClose = nullptr;
    bool scaleMain = true;
    // True from Show until Hide; the only state a caller should test.
    bool isShow = false;

    virtual void Show();
    // The show fade has ended.
    virtual void OnShowed();
    virtual void Hide();

    [[nodiscard]] float timeScale() const { return _timeScale; }

    // Whether any popup that exists is open (shown and in an active part of the tree).
    [[nodiscard]] static bool AnyShown();

    ~BasePopup() override;
    BasePopup(const BasePopup&) = delete;
    BasePopup& operator=(const BasePopup&) = delete;

protected:
    explicit BasePopup(const PopupParts& parts = {});
    void Awake() override;
    void OnDestroy() override;

    float _timeScale = 0.2f; // seconds

private:
    void KillAnimations();

    engine::Tween _fade;
    engine::Tween _scale;
    engine::Tween _closeReveal;
};

} // namespace game
