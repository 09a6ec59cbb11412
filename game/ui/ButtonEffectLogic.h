#pragma once
// The game's push button: it shrinks a little while pressed and springs back when let go,
// and clicks through the sound manager. The effects run on the real clock, so buttons stay
// lively while the game is paused (time scale 0).
//
// The event lists always fire; `hasEffect` switches off the scale effects and the click
// sound together, `hasSound` only the sound.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace game {

class ButtonEffectLogic : public engine::ui::Button {
public:
    static constexpr float PRESSED_SCALE = 0.9f;   // of the resting scale, each axis
    static constexpr float PRESS_SECONDS = 0.1f;   // real seconds, bounce-in
    static constexpr float RELEASE_SECONDS = 0.4f; // real seconds, elastic-out

    bool hasEffect = true;
    bool hasSound = true;
    engine::Event<void()> onEnter;
    engine::Event<void()> onDown;
    engine::Event<void()> onExit;
    engine::Event<void()> onUp;

    // The resting scale (the local scale when the button was created, unless set here);
    // applied at once.
    void SetInitScale(const engine::Vec3& scale);
    [[nodiscard]] const engine::Vec3& initScale() const { return _initScale; }

    // The press and release effects without a pointer, for code that drives the button.
    void EffectDown();
    void EffectUp();

    void OnPointerEnter(const engine::ui::PointerEventData& event) override;
    void OnPointerExit(const engine::ui::PointerEventData& event) override;
    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ScaleUp();   // the press effect
    void ScaleDown(); // the release effect
    void PlayClick();

    engine::Vec3 _initScale{1.0f};
    // The effect playing; a new one replaces it so an old spring cannot undo a new press.
    engine::Tween _effect;
};

} // namespace game
