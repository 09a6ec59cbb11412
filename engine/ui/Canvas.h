#pragma once
// The root of one UI tree. Its children are laid out in its rectangle, which covers the
// screen; drawing follows the sibling order (later siblings on top) and canvases are drawn
// by ascending sortOrder. The scaler turns screen pixels into canvas units:
//   SCALE_WITH_SCREEN_SIZE: scale = 2^lerp(log2(screenW / refW), log2(screenH / refH), match),
//   so match 0 keeps the reference width on screen, match 1 the reference height;
//   CONSTANT_PIXEL_SIZE: scale = scaleFactor.
// A canvas object needs a RectTransform (the builders add one); its own anchors are ignored.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

enum class CanvasScaleMode : unsigned char { CONSTANT_PIXEL_SIZE, SCALE_WITH_SCREEN_SIZE };

struct CanvasSettings {
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::SCALE_WITH_SCREEN_SIZE;
    Vec2 referenceResolution{720.0f, 1280.0f}; // portrait phone, pixels
    float matchWidthOrHeight = 0.0f;           // 0 width .. 1 height
    float scaleFactor = 1.0f;                  // CONSTANT_PIXEL_SIZE only
};

// Screen pixels per canvas unit for a screen of `screenPixels`.
[[nodiscard]] float CanvasScaleFactor(Vec2 screenPixels, const CanvasSettings& settings);

// The screen-fit rule of a portrait game: match the height (1) when the screen is at least
// as wide for its height as the reference, otherwise the width (0), so the reference
// rectangle always fits on screen.
[[nodiscard]] float ScreenFitMatch(Vec2 screenPixels, Vec2 referenceResolution = {720.0f, 1280.0f});

class Canvas final : public Component, public CanvasSettings {
public:
    explicit Canvas(const CanvasSettings& settings = {}) : CanvasSettings(settings) {}

    // From the last layout.
    [[nodiscard]] float scale() const { return _scale; }
    [[nodiscard]] Vec2 size() const { return _size; } // canvas units

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    float _scale = 1.0f;
    Vec2 _size{0.0f};
    int _registration = 0; // order of registration, keeps equal sort orders stable
};

} // namespace engine::ui
