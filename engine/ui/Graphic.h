#pragma once
// Base of everything the UI draws (Image, Text). A graphic needs a RectTransform on its
// object; it is drawn when its object is active, the component enabled and its group
// alpha above 0. Touches hit it when it is a raycast target (even when transparent, which
// is how invisible touch areas work).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class DrawList;
class FontLibrary;
class RectTransform;

struct DrawContext {
    DrawList& list;
    const RectTransform& rect;
    FontLibrary* fonts = nullptr; // null when no font could be opened
    float alpha = 1.0f;           // group alpha at this element
    float canvasScale = 1.0f;     // screen pixels per canvas unit
};

class Graphic : public Component {
public:
    // A multiplier the selectable states (hover, press, disabled) drive, so the colour the
    // game set stays untouched.
    Color tint{1.0f};

    [[nodiscard]] RectTransform* rectTransform() const;
    [[nodiscard]] virtual bool IsRaycastTarget() const = 0;
    // `local`: element units relative to the pivot.
    [[nodiscard]] virtual bool HitTest(Vec2 local) const;
    virtual void Populate(const DrawContext& context) = 0;

private:
    mutable Ref<RectTransform> _rect;
};

} // namespace engine::ui
