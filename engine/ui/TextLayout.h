#pragma once
// Lays out a text in a rectangle: paragraphs at '\n', shaping, line breaking (at spaces,
// around CJK characters, and inside a word only when the word alone is wider than the
// line), alignment and best fit. A plain function over plain data, so tests call it
// directly; the Text widget keeps one result and lays out again only when something that
// matters changed.
#include "engine/core/Math.h"
#include "engine/ui/FontLibrary.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class HorizontalAlign : std::uint8_t { LEFT, CENTER, RIGHT };
enum class VerticalAlign : std::uint8_t { TOP, MIDDLE, BOTTOM };

// Everything a Text shows; also the creation settings of the Text widget. Layout reads
// every field but `text`, `color` and `raycastTarget`, which the caller passes or uses.
struct TextSettings {
    std::string text{};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = false; // labels let touches through to what they sit on
    float fontSize = 36.0f;     // canvas units (pixels at the reference resolution)
    FontWeight weight = FontWeight::REGULAR;
    HorizontalAlign horizontalAlign = HorizontalAlign::CENTER;
    VerticalAlign verticalAlign = VerticalAlign::MIDDLE;
    bool wrap = true;          // break lines at the rectangle's width
    bool bestFit = false;      // shrink (down to minFontSize) until the text fits
    float minFontSize = 12.0f; // canvas units, for bestFit
    float lineSpacing = 1.0f;  // multiple of the font's line height
    std::string language{};    // BCP 47 ("ja", "zh-Hans"); empty: the fonts' default
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f}; // alpha 0: no shadow
    Vec2 shadowOffset{2.0f, -2.0f};            // canvas units
};

// True when the two lay out the same (text, colours and the shadow do not count).
[[nodiscard]] bool SameLayout(const TextSettings& a, const TextSettings& b);

struct LaidGlyph {
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0; // byte offset in the text
    std::uint16_t face = 0;
    Vec2 position{0.0f}; // pen position plus offset, canvas units from the rect's bottom-left
};

struct TextLine {
    float baseline = 0.0f; // canvas units from the rect's bottom
    float left = 0.0f;     // canvas units from the rect's left
    float width = 0.0f;    // canvas units, trailing spaces excluded
    std::uint32_t byteStart = 0;
    std::uint32_t byteEnd = 0;
};

// Where a caret stands before the cluster that starts at `byte`.
struct CaretStop {
    std::uint32_t byte = 0;
    float x = 0.0f; // canvas units from the rect's left
    int line = 0;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
    std::vector<CaretStop> caretStops; // in byte order
    int pixelSize = 0;                 // the size the glyphs were shaped and are drawn at
    float pixelsPerUnit = 1.0f;
    float fontSize = 0.0f;  // canvas units actually used (bestFit may shrink it)
    float ascender = 0.0f;  // canvas units
    float descender = 0.0f; // canvas units, negative
    Vec2 extent{0.0f};      // width of the widest line, height of all lines
    int glyphCount = 0;
    int missingGlyphs = 0;
    int clusterCount = 0;
    bool fits = true; // within the rectangle

    void Clear();
};

// `rectSize` in canvas units; `pixelsPerUnit` is the canvas scale (screen pixels per unit).
void LayoutText(FontLibrary& fonts, std::string_view text, const TextSettings& style, Vec2 rectSize,
                float pixelsPerUnit, TextLayoutResult& out);

} // namespace engine::ui
