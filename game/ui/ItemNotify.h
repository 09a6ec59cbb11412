#pragma once
// A small notice that pops up over the play view (a value change, an item gained): it
// shows at full opacity, rises by m_yOffsetMove while it lingers, then fades out and hides.
// With a fade duration below 0.01 s it stays until something hides it. Base of the timed
// value display. Animations run on game time.
//
// On a UI element (an object with a RectTransform) the rise moves its anchored position,
// in canvas units; elsewhere it moves the transform's world position.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace game {

class ItemNotify : public engine::Behaviour {
public:
    engine::ui::Text* txtName = nullptr;
    engine::ui::Image* m_bg = nullptr;
    float m_fadeDuration = 1.0f; // seconds of the rise, and again of the fade after it
    float m_yOffsetMove = 60.0f; // canvas units (world units off the UI) to rise
    engine::ui::CanvasGroup* m_canvasGroup = nullptr;

    void SetItemInfo(const std::string& content);
    void SetItemColor(const engine::Color& color);
    virtual void Show();
    // Deactivates the notice if it is active.
    void Hide();

protected:
    void OnDestroy() override;

private:
    engine::Tween _fade;
};

} // namespace game
