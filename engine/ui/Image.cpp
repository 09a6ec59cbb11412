/*
 * Turns an image's settings into shape quads for the draw list and decides whether a touch lands
 * on the shape. Populate adds the shadow, then the outline, then the fill, all under the same
 * rect-to-screen matrix. HitTest takes its corner radius from the same helper, so touch and
 * drawing agree on the corners.
 */
#include "engine/ui/Image.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {

// Capped at half the shorter side. A CIRCLE takes the whole cap, so a 100 by 40 element gets
// radius 20 and is hit-tested as a capsule.
float ShapeRadius(ImageShape shape, float cornerRadius, Vec2 half) {
    const float most = std::max(0.0f, std::min(half.x, half.y));
    switch (shape) {
    case ImageShape::RECTANGLE:
        return 0.0f;
    case ImageShape::ROUNDED_RECT:
        return std::clamp(cornerRadius, 0.0f, most);
    case ImageShape::CIRCLE:
        return most;
    }
    return 0.0f;
}

// Radians counterclockwise from +x, with y up, to the middle of the origin edge.
float RadialStart(FillOrigin origin) {
    constexpr float PI = std::numbers::pi_v<float>;
    switch (origin) {
    case FillOrigin::BOTTOM:
        return -PI * 0.5f;
    case FillOrigin::RIGHT:
        return 0.0f;
    case FillOrigin::TOP:
        return PI * 0.5f;
    case FillOrigin::LEFT:
        return PI;
    }
    return 0.0f;
}

// The tint also multiplies the alpha; the group alpha fades the alpha alone.
Color Scaled(const Color& c, const Color& tint, float alpha) {
    Color r = c * tint;
    r.a *= alpha;
    return r;
}

} // namespace

bool Image::HitTest(Vec2 local) const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return false;
    }
    const Rect& r = rt->rect();
    if (!r.Contains(local)) {
        return false;
    }
    if (shape == ImageShape::RECTANGLE) {
        return true;
    }
    // Inside the rounded shape: the same distance the shader draws with.
    const Vec2 half = r.size * 0.5f;
    const float radius = ShapeRadius(shape, cornerRadius, half);
    // With half 50, 50 and radius 10, the corner point 50, 50 gives q 10, 10 and d about 4.1, a
    // miss. The edge middle 50, 0 gives q 10, -40 and d 0, a hit.
    const Vec2 q = glm::abs(local - r.center()) - half + Vec2(radius);
    const float d =
        glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    return d <= 0.0f;
}

void Image::Populate(const DrawContext& ctx) {
    const Rect& r = ctx.rect.rect();
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) {
        return;
    }
    const glm::mat3& m = ctx.rect.localToScreen();
    const Vec2 center = r.center();
    const Vec2 half = r.size * 0.5f;
    const float radius = ShapeRadius(shape, cornerRadius, half);
    // One screen pixel of room around a crisp edge for its anti-aliasing.
    const float ppu = std::max(ctx.rect.pixelsPerUnit(), 1e-4f);
    const float aaMargin = 1.0f / ppu;

    if (shadowColor.a > 0.0f) {
        ShapeQuad s;
        s.center = center + shadowOffset;
        s.halfSize = half;
        s.cornerRadius = radius;
        s.softness = std::max(shadowSoftness, 0.0f);
        // The quad has to cover the blur too: softness 12 at 2 pixels per unit grows it by 12.5 on
        // each side.
        const Vec2 grow(s.softness + aaMargin);
        s.quadMin = s.center - half - grow;
        s.quadMax = s.center + half + grow;
        s.bottomColor = s.topColor = Scaled(shadowColor, tint, ctx.alpha);
        ctx.list.AddShape(m, s);
    }

    Vec2 innerHalf = half;
    float innerRadius = radius;
    if (outlineWidth > 0.0f) {
        ShapeQuad o;
        o.center = center;
        o.halfSize = half;
        o.cornerRadius = radius;
        o.quadMin = center - half - Vec2(aaMargin);
        o.quadMax = center + half + Vec2(aaMargin);
        o.bottomColor = o.topColor = Scaled(outlineColor, tint, ctx.alpha);
        ctx.list.AddShape(m, o);
        innerHalf = glm::max(half - Vec2(outlineWidth), Vec2(0.0f));
        // Taking the width off the radius keeps both curves concentric: radius 16 and width 4
        // leave 12.
        innerRadius = shape == ImageShape::CIRCLE ? std::min(innerHalf.x, innerHalf.y)
                                                  : std::max(0.0f, radius - outlineWidth);
    }

    ShapeQuad q;
    q.center = center;
    q.halfSize = innerHalf;
    q.cornerRadius = innerRadius;
    q.quadMin = center - innerHalf - Vec2(aaMargin);
    q.quadMax = center + innerHalf + Vec2(aaMargin);
    q.bottomColor = Scaled(color, tint, ctx.alpha);
    q.topColor = Scaled(color * topTint, tint, ctx.alpha);
    q.texture = texture.get();
    q.uvMin = {uvRect.x, uvRect.y};
    q.uvMax = {uvRect.z, uvRect.w};
    // The texture spans the whole element, even inside an outline.
    if (outlineWidth > 0.0f && texture) {
        const Vec2 uvSpan = q.uvMax - q.uvMin;
        // An outline of 5 on a 100 wide element gives 0.05, so u 0..1 becomes 0.05..0.95.
        const Vec2 inset = (half - innerHalf) / r.size;
        q.uvMin += uvSpan * inset;
        q.uvMax -= uvSpan * inset;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Shadow and outline are already in the list, so an empty bar still shows its frame.
    if (fillMethod != FillMethod::NONE && amount <= 0.0f) {
        return;
    }
    const Vec2 lo = center - innerHalf;
    const Vec2 span = innerHalf * 2.0f;
    switch (fillMethod) {
    case FillMethod::NONE:
        break;
    case FillMethod::HORIZONTAL:
    case FillMethod::VERTICAL: {
        const bool horizontal = fillMethod == FillMethod::HORIZONTAL;
        const int axis = horizontal ? 0 : 1;
        // An origin of the other axis counts as the low edge: VERTICAL with the default LEFT fills
        // from the bottom.
        const bool fromMax =
            horizontal ? fillOrigin == FillOrigin::RIGHT : fillOrigin == FillOrigin::TOP;
        // Only the quad is cut; halfSize stays, so rounded ends are clipped, not squeezed. With lo
        // -50, span 100 and amount 0.25 the low side ends at -25, the high side starts at 25.
        if (amount < 1.0f) {
            if (fromMax) {
                q.quadMin[axis] = lo[axis] + span[axis] * (1.0f - amount);
            } else {
                q.quadMax[axis] = lo[axis] + span[axis] * amount;
            }
        }
        break;
    }
    case FillMethod::RADIAL:
        q.radialAmount = amount;
        q.radialStart = RadialStart(fillOrigin);
        q.radialClockwise = fillClockwise;
        break;
    }
    ctx.list.AddShape(m, q);
}

} // namespace engine::ui
