#pragma once
// The rectangle of a UI element inside its parent's rectangle: anchors (fractions of the
// parent's rectangle), a pivot (fraction of its own), the pivot's offset from the anchors
// and the size beyond the anchors' span. All lengths are canvas units (pixels at the
// canvas's reference resolution); y points up.
//
// The object's Transform adds the rest: localScale (x, y) and the rotation about z scale
// and turn the element around its pivot, which is what press effects and spinning
// markers animate. Transform::localPosition is not used by UI layout.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <glm/mat3x3.hpp>

namespace engine::ui {

class CanvasGroup;
class Graphic;

class Canvas;

struct Rect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};
    [[nodiscard]] Vec2 max() const { return min + size; }
    [[nodiscard]] Vec2 center() const { return min + size * 0.5f; }
    [[nodiscard]] bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// Anchor points where anchors and pivot coincide (the usual way to pin an element).
enum class Anchor : unsigned char {
    BOTTOM_LEFT,
    BOTTOM,
    BOTTOM_RIGHT,
    LEFT,
    CENTER,
    RIGHT,
    TOP_LEFT,
    TOP,
    TOP_RIGHT,
};

[[nodiscard]] Vec2 AnchorPoint(Anchor anchor);

struct RectSettings {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f}; // pivot offset from the anchors' reference point, units
    Vec2 size{100.0f, 100.0f}; // added to the anchors' span (the whole size for point anchors)

    // Pinned to a point of the parent: anchors and pivot at `anchor`.
    [[nodiscard]] static RectSettings At(Anchor anchor, Vec2 position, Vec2 size);
    // Filling the parent less the given margins (units).
    [[nodiscard]] static RectSettings Stretch(float left = 0.0f, float bottom = 0.0f,
                                              float right = 0.0f, float top = 0.0f);
    // A band across the parent's width at the top or bottom (height in units).
    [[nodiscard]] static RectSettings TopBand(float height, float marginTop = 0.0f);
    [[nodiscard]] static RectSettings BottomBand(float height, float marginBottom = 0.0f);
};

class RectTransform final : public Component {
public:
    explicit RectTransform(const RectSettings& settings = {});
    void Apply(const RectSettings& settings);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Results of the last layout (the UI system lays out before input and before drawing).
    // The rectangle in the element's own units, relative to its pivot.
    [[nodiscard]] const Rect& rect() const { return _rect; }
    [[nodiscard]] Vec2 size() const { return _rect.size; }
    [[nodiscard]] const glm::mat3& localToScreen() const { return _toScreen; }
    [[nodiscard]] Vec2 LocalToScreen(Vec2 local) const;
    [[nodiscard]] Vec2 ScreenToLocal(Vec2 screen) const;
    [[nodiscard]] bool ContainsScreenPoint(Vec2 screen) const {
        return _rect.Contains(ScreenToLocal(screen));
    }
    // Bottom-left, bottom-right, top-right, top-left in screen pixels.
    [[nodiscard]] std::array<Vec2, 4> ScreenCorners() const;
    // Screen pixels per element unit along x (canvas scale times the element's scale).
    [[nodiscard]] float pixelsPerUnit() const;
    [[nodiscard]] Canvas* canvas() const { return _canvas; }
    // Product of the CanvasGroup alphas above and on this object.
    [[nodiscard]] float groupAlpha() const { return _alpha; }
    [[nodiscard]] bool groupInteractable() const { return _interactable; }
    [[nodiscard]] bool groupBlocksRaycasts() const { return _blocksRaycasts; }
    // A screen point in the parent's units (the space anchoredPosition lives in).
    [[nodiscard]] Vec2 ScreenToParent(Vec2 screen) const;
    // Moves the element by `delta` parent units now and keeps the last layout in step, so
    // input handled later in the same frame already sees it at its new place.
    void ShiftLaidOut(Vec2 delta);
    // Whether the last layout reached this element (it is under an active canvas and active).
    [[nodiscard]] bool isLaidOut() const { return _laidOut; }

private:
    friend class UiSystem;
    void SetLayout(const glm::mat3& parentToScreen, const glm::mat3& local);
    Rect _rect;
    glm::mat3 _toScreen{1.0f};
    glm::mat3 _toLocal{1.0f};
    glm::mat3 _parentToScreen{1.0f};
    glm::mat3 _local{1.0f};
    Canvas* _canvas = nullptr;
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _laidOut = false;
    // The object's other components the layout needs, looked up again only when the object's
    // components change (instead of a search through them per element per pass).
    std::uint32_t _partsVersion = 0; // the object's componentsVersion() then; 0: never
    CanvasGroup* _group = nullptr;
    Graphic* _graphic = nullptr; // the first one
    bool _moreGraphics = false;  // then the layout goes through the components
};

} // namespace engine::ui
