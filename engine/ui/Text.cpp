/*
 * Lays out a label, caches the result and emits its glyphs as quads. Populate, EnsureLayout and
 * CaretRect share the one cached layout through Relayout, which redoes it when an input differs
 * from the recorded ones. PreferredSize works on a separate copy and leaves the cache alone.
 * Layout lengths are in canvas units, while atlas glyph sizes are pixels and get divided by the
 * layout's pixelsPerUnit.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine::ui {

bool Text::Relayout(FontLibrary& fonts, Vec2 size, float scale) {
    // The address serves only to notice a different library; it is never turned back into a
    // pointer.
    const auto fontsId = reinterpret_cast<std::uintptr_t>(&fonts);
    if (_valid && _laidOutScale == scale && _laidOutSize == size && _laidOutFonts == fontsId &&
        _laidOut.text == text && SameLayout(_laidOut, *this)) {
        return false;
    }
    LayoutText(fonts, text, *this, size, scale, _layout);
    // Copies just the TextSettings part, as the record the next call compares against.
    _laidOut = static_cast<const TextSettings&>(*this);
    _laidOutSize = size;
    _laidOutScale = scale;
    _laidOutFonts = fontsId;
    _valid = true;
    return true;
}

const TextLayoutResult& Text::EnsureLayout() {
    UiSystem* ui = UiSystem::Current();
    const RectTransform* rt = rectTransform();
    if (ui != nullptr && ui->fonts() != nullptr && rt != nullptr) {
        // Without a canvas the last scale is reused, or 1 before the first layout. If the UI
        // system, its fonts or the rectangle is absent, the last result is returned unchanged.
        const float scale = rt->canvas() != nullptr ? rt->canvas()->scale()
                                                    : (_laidOutScale > 0 ? _laidOutScale : 1.0f);
        Relayout(*ui->fonts(), rt->size(), scale);
    }
    return _layout;
}

Vec2 Text::PreferredSize() {
    UiSystem* ui = UiSystem::Current();
    if (ui == nullptr || ui->fonts() == nullptr) {
        return Vec2(0.0f);
    }
    const RectTransform* rt = rectTransform();
    const float scale = rt != nullptr && rt->canvas() != nullptr ? rt->canvas()->scale() : 1.0f;
    TextSettings unwrapped = *this;
    unwrapped.wrap = false;
    // Best fit must be off because the size passed below is zero; the text is measured at its set
    // font size.
    unwrapped.bestFit = false;
    TextLayoutResult result;
    LayoutText(*ui->fonts(), text, unwrapped, Vec2(0.0f), scale, result);
    return result.extent;
}

Rect Text::CaretRect(std::size_t index) {
    const TextLayoutResult& l = EnsureLayout();
    const RectTransform* rt = rectTransform();
    const Vec2 origin = rt != nullptr ? rt->rect().min : Vec2(0.0f);
    const CaretStop* best = nullptr;
    for (const CaretStop& stop : l.caretStops) {
        // The last stop at or before the index wins: with stops at bytes 0, 3 and 6, index 4
        // inside a multi-byte character gives the stop at 3.
        if (stop.byte <= index) {
            best = &stop;
        }
    }
    const float height = l.ascender - l.descender;
    if (best == nullptr || l.lines.empty()) {
        // Nothing laid out: the caret sits where an empty line of this alignment would.
        return {origin, {2.0f, height}};
    }
    const TextLine& line = l.lines[static_cast<std::size_t>(best->line)];
    // The descender is negative below the baseline: ascender 20 and descender -5 give a caret 25
    // high starting 5 under it. The width grows with the font, 4 at size 50, but stays at least 2.
    return {origin + Vec2(best->x, line.baseline + l.descender),
            {std::max(2.0f, fontSize * 0.08f), height}};
}

void Text::Populate(const DrawContext& ctx) {
    if (ctx.fonts == nullptr || text.empty()) {
        return;
    }
    Relayout(*ctx.fonts, ctx.rect.size(), ctx.canvasScale);
    const Rect& r = ctx.rect.rect();
    const glm::mat3& m = ctx.rect.localToScreen();
    const float ppu = _layout.pixelsPerUnit;
    const float inv = 1.0f / ppu;

    // Put the layout's pixel grid on the screen's when the element is not turned or
    // scaled, so glyphs are sampled texel for pixel.
    Vec2 snap(0.0f);
    if (std::abs(m[1][0]) < 1e-5f && std::abs(m[0][1]) < 1e-5f && std::abs(m[0][0] - ppu) < 1e-3f &&
        std::abs(m[1][1] - ppu) < 1e-3f) {
        const Vec2 screenOrigin = ctx.rect.LocalToScreen(r.min);
        // An origin at 100.3 pixels with 2 pixels per unit shifts by -0.3 / 2 = -0.15 units, onto
        // pixel 100.
        snap = (glm::round(screenOrigin) - screenOrigin) * inv;
    }
    const Vec2 origin = r.min + snap;
    const auto& pages = ctx.fonts->atlasPages();

    auto emit = [&](Vec2 offset, Color c) {
        for (const LaidGlyph& g : _layout.glyphs) {
            const AtlasGlyph& a = ctx.fonts->Glyph(g.face, g.glyph, _layout.pixelSize);
            if (a.page < 0 || static_cast<std::size_t>(a.page) >= pages.size()) {
                continue;
            }
            const Vec2 pen = origin + g.position + offset;
            // The bearing's y is the bitmap's top above the pen, so a bearing of 18 and a height
            // of 20 put the bottom 2 pixels below it.
            const Vec2 min = pen + Vec2(a.bearing.x, a.bearing.y - a.size.y) * inv;
            const Vec2 max = min + a.size * inv;
            ctx.list.AddGlyph(m, min, max, a.uvMin, a.uvMax, c,
                              pages[static_cast<std::size_t>(a.page)].get());
        }
    };
    // The shadow goes into the list before the text proper, and shares its tint and alpha so both
    // fade together.
    if (shadowColor.a > 0.0f) {
        Color s = shadowColor * tint;
        s.a *= ctx.alpha;
        emit(shadowOffset, s);
    }
    Color c = color * tint;
    c.a *= ctx.alpha;
    emit(Vec2(0.0f), c);
}

} // namespace engine::ui
