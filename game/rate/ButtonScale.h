#pragma once
// The rating popup's press effect: the target grows to the pressed scale while a finger is
// down on it (and inside), and shrinks back when it lifts or slides off, at a fixed speed
// in real time, so it works while the game is paused.
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Transform;
}

namespace game {

class ButtonScale : public engine::Behaviour,
                    public engine::ui::PointerDownHandler,
                    public engine::ui::PointerUpHandler,
                    public engine::ui::PointerEnterHandler,
                    public engine::ui::PointerExitHandler {
public:
    engine::Transform* _tfTarget = nullptr; // null: this object's own transform
    float _normalScale = 1.0f;
    float _pressedScale = 1.1f;
    float _scaleSpeed = 1.0f; // scale units per real second

    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;
    void OnPointerEnter(const engine::ui::PointerEventData& event) override;
    void OnPointerExit(const engine::ui::PointerEventData& event) override;

    [[nodiscard]] bool isDown() const { return _isDown; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ScaleTo(float scale);

    bool _isDown = false;
    engine::Tween _tween;
};

} // namespace game
