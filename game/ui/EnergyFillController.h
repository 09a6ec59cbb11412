#pragma once
// The battery bar's colour: its normal colour while the battery is fine, and a blink
// between the low colour and the normal one while it is low.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
}

namespace game {

struct BatteryBarSettings {
    engine::Color lowColor{0.95f, 0.25f, 0.2f, 1.0f};
    float blinkingInterval = 0.35f; // seconds of each fade, one way
};

class EnergyFillController : public engine::Behaviour {
public:
    // `image`: the bar; its colour when this is created is the normal colour.
    EnergyFillController(engine::ui::Image* image, const BatteryBarSettings& settings = {});

    engine::Color m_normalColor{1.0f};
    BatteryBarSettings m_settings; // the designer's values
    engine::Color& m_lowColor = m_settings.lowColor;
    float& m_blinkingInterval = m_settings.blinkingInterval;
    engine::ui::Image* m_image;

    void SetStateColor(bool isLow);
    [[nodiscard]] bool isLowShown() const { return _lowShown; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Blink();
    void StopBlinking();

    engine::Tween _fade;
    engine::RoutineHandle _blinking{};
    bool _lowShown = false;
};

} // namespace game
