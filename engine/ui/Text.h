#pragma once
// A label: UTF-8 text in any of the game's scripts, shaped and wrapped in its rectangle
// (see TextLayout.h for the rules). Change the public fields freely; the layout is redone
// only when the text, a layout field, the rectangle or the canvas scale changed, so
// animating the colour costs nothing.
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <string>

namespace engine::ui {

class Text final : public Graphic, public TextSettings {
public:
    explicit Text(const TextSettings& settings = {}) : TextSettings(settings) {}

    [[nodiscard]] bool IsRaycastTarget() const override { return raycastTarget; }
    void Populate(const DrawContext& context) override;

    // Lays out now if needed (with the fonts of the current UiSystem and the last layout's
    // rectangle and canvas scale) and returns the result.
    const TextLayoutResult& EnsureLayout();
    // The natural size of the text on one line per paragraph (no wrapping), canvas units.
    [[nodiscard]] Vec2 PreferredSize();
    // The caret before the character at byte `index`: a thin rectangle in element units
    // (relative to the pivot) spanning the line's height.
    [[nodiscard]] Rect CaretRect(std::size_t index);

private:
    bool Relayout(FontLibrary& fonts, Vec2 size, float scale);

    TextLayoutResult _layout;
    TextSettings _laidOut;
    Vec2 _laidOutSize{-1.0f};
    float _laidOutScale = -1.0f;
    std::uint64_t _laidOutFonts = 0;
    bool _valid = false;
};

} // namespace engine::ui
