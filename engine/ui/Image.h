#pragma once
// A coloured rectangle, rounded rectangle or circle (drawn procedurally, crisp at any
// size), optionally textured, optionally cut by a fill amount, with an optional outline and
// a soft drop shadow. Fill amounts: HORIZONTAL from the left or right edge, VERTICAL from
// the bottom or top, RADIAL around the centre starting at the origin edge's middle.
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

#include <memory>

namespace engine::ui {

enum class ImageShape : unsigned char { RECTANGLE, ROUNDED_RECT, CIRCLE };
enum class FillMethod : unsigned char { NONE, HORIZONTAL, VERTICAL, RADIAL };
enum class FillOrigin : unsigned char { LEFT, RIGHT, BOTTOM, TOP };

struct ImageSettings {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
    ImageShape shape = ImageShape::RECTANGLE;
    float cornerRadius = 16.0f; // units, ROUNDED_RECT (clamped to half the shorter side)
    std::shared_ptr<Texture> texture{};
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f}; // texture min u, min v, max u, max v
    FillMethod fillMethod = FillMethod::NONE;
    FillOrigin fillOrigin = FillOrigin::LEFT; // RADIAL: the edge whose middle the fill starts at
    bool fillClockwise = true;                // RADIAL
    float fillAmount = 1.0f;                  // 0..1
    Color topTint{1.0f, 1.0f, 1.0f, 1.0f};    // multiplies the colour at the top edge (a gradient)
    float outlineWidth = 0.0f;                // units; 0: none
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f}; // alpha 0: no shadow
    Vec2 shadowOffset{0.0f, -6.0f};            // units
    float shadowSoftness = 12.0f;              // units of blur
};

class Image final : public Graphic, public ImageSettings {
public:
    explicit Image(const ImageSettings& settings = {}) : ImageSettings(settings) {}

    [[nodiscard]] bool IsRaycastTarget() const override { return raycastTarget; }
    [[nodiscard]] bool HitTest(Vec2 local) const override;
    void Populate(const DrawContext& context) override;
};

} // namespace engine::ui
