/*
 * Turns a text into placed glyphs, lines and caret stops. LayoutText picks a pixel size, runs
 * LayoutAtSize once or, for best fit, in a binary search, and then scales the last result from
 * pixels to canvas units. Each run empties the output, shapes one paragraph at a time, groups its
 * glyphs into clusters and breaks those greedily into lines. Lines get their vertical place only
 * after the last paragraph, because the line height depends on every face the text used. The
 * working buffers are shared per thread and overwritten by each run.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/internal/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// The smallest unit the line breaker moves: neighbouring glyphs with the same cluster value, so a
// letter and a mark shaped together stay on one line. Byte offsets count from the start of the
// paragraph, not of the text, and glyph indices refer to the paragraph shaped last.
struct Cluster {
    std::uint32_t byteStart;
    std::uint32_t byteEnd;
    std::uint32_t firstGlyph;
    std::uint32_t glyphCount;
    float width; // pixels
    bool space;
    bool breakAfter;
};

// Spaces a line may break after and that hang at a line's end (not the no-break space).
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// The ranges are broad and take in CJK punctuation and the ideographic space as well as letters.
// Callers therefore test IsSpace first and let NoBreakBefore and NoBreakAfter veto afterwards.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF) || (c >= 0x1100 && c <= 0x11FF);
}

// Characters a line should not start with (closing marks, small kana, the long-vowel bar).
bool NoBreakBefore(char32_t c) {
    // ASCII marks are listed too, because a CJK character on either side is enough to allow a
    // break: without them a line could start with the '!' that follows an ideograph.
    switch (c) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x30FC:
    case 0x3005:
    case 0x3041:
    case 0x3043:
    case 0x3045:
    case 0x3047:
    case 0x3049:
    case 0x3063:
    case 0x3083:
    case 0x3085:
    case 0x3087:
    case 0x30A1:
    case 0x30A3:
    case 0x30A5:
    case 0x30A7:
    case 0x30A9:
    case 0x30C3:
    case 0x30E3:
    case 0x30E5:
    case 0x30E7:
    case 0x2026:
    case '!':
    case '?':
    case '.':
    case ',':
    case ')':
    case ':':
    case ';':
    case 0x300B:
        return true;
    default:
        return false;
    }
}

// Characters a line should not end with (opening marks).
bool NoBreakAfter(char32_t c) {
    return c == 0x300C || c == 0x300E || c == 0x3010 || c == 0xFF08 || c == '(' || c == 0x300A;
}

// Returns 0 past the end, a value that belongs to none of the character classes above.
char32_t FirstCodePoint(std::string_view s, std::size_t at) {
    if (at >= s.size()) {
        return 0;
    }
    return utf8::Next(s, at);
}

// Decodes the code point that ends just before `end`. A cluster can hold several code points, and
// whether a line may break after it depends on the last one.
char32_t LastCodePoint(std::string_view s, std::size_t end) {
    if (end == 0) {
        return 0;
    }
    std::size_t at = utf8::Previous(s, end);
    return utf8::Next(s, at);
}

struct Scratch {
    ShapeResult shaped;
    std::vector<Cluster> clusters;
    std::vector<std::size_t> lineGlyphEnd; // per line: one past its last glyph
};

// LayoutAtSize keeps this reference for its whole run, so a second layout must not start on the
// same thread before the first has finished.
Scratch& TheScratch() {
    static thread_local Scratch scratch;
    return scratch;
}

// The measures that decide whether a size fits, kept in pixels while the output is later scaled.
struct Pass {
    float maxLineWidth = 0.0f; // pixels
    float height = 0.0f;       // pixels
};

// One layout at one pixel size. Positions are in pixels from the rect's bottom-left
// until the caller scales them.
Pass LayoutAtSize(FontLibrary& fonts, std::string_view text, const TextSettings& style, Vec2 rectPx,
                  int pixelSize, TextLayoutResult& out) {
    Scratch& s = TheScratch();
    // Best fit passes the same output in again for each size it tries, so every run has to start
    // empty. Clearing the vectors keeps their memory for the next try.
    out.glyphs.clear();
    out.lines.clear();
    out.caretStops.clear();
    out.glyphCount = 0;
    out.missingGlyphs = 0;
    out.clusterCount = 0;
    out.pixelSize = pixelSize;
    s.lineGlyphEnd.clear();

    // Vertical metrics: the primary face's, widened by every face the text uses (Thai and
    // Devanagari marks reach higher and lower than Latin).
    FontMetrics metrics = fonts.Metrics(0, pixelSize);
    // A rectangle without width turns wrapping off; otherwise each visible cluster would land on a
    // line of its own.
    const bool wrap = style.wrap && rectPx.x > 0.0f;

    // First pass: shape paragraphs and break them into lines (glyph x in pixels from the
    // line's start; lines get their place afterwards).
    std::size_t paraStart = 0;
    // The test is <= so that an empty text, or one ending in '\n', still gets a last empty line:
    // for "a\n" the second round starts at byte 2, the size of the text, and shapes an empty
    // paragraph.
    while (paraStart <= text.size()) {
        std::size_t paraEnd = text.find('\n', paraStart);
        if (paraEnd == std::string_view::npos) {
            paraEnd = text.size();
        }
        std::size_t contentEnd = paraEnd;
        // Drops the '\r' of a "\r\n" ending so that it is not shaped as a character.
        if (contentEnd > paraStart && text[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        const std::string_view para = text.substr(paraStart, contentEnd - paraStart);
        fonts.Shape(para, pixelSize, style.language, style.weight, s.shaped);
        out.glyphCount += static_cast<int>(s.shaped.glyphs.size());
        out.missingGlyphs += s.shaped.missingGlyphs;
        for (std::uint16_t face : s.shaped.facesUsed) {
            const FontMetrics m = fonts.Metrics(face, pixelSize);
            metrics.ascender = std::max(metrics.ascender, m.ascender);
            metrics.descender = std::min(metrics.descender, m.descender);
        }

        // Clusters.
        s.clusters.clear();
        const auto& g = s.shaped.glyphs;
        // Relies on glyphs coming in ascending byte order, as a cluster ends where the next
        // begins. Glyph clusters 0, 0, 1, 4 in a paragraph of 6 bytes give the byte ranges 0-1
        // (two glyphs), 1-4 and 4-6.
        for (std::size_t i = 0; i < g.size();) {
            std::size_t j = i;
            float w = 0.0f;
            while (j < g.size() && g[j].cluster == g[i].cluster) {
                w += g[j].advance;
                ++j;
            }
            const std::uint32_t start = g[i].cluster;
            const std::uint32_t end =
                j < g.size() ? g[j].cluster : static_cast<std::uint32_t>(para.size());
            const char32_t first = FirstCodePoint(para, start);
            s.clusters.push_back({start, end, static_cast<std::uint32_t>(i),
                                  static_cast<std::uint32_t>(j - i), w, IsSpace(first), false});
            i = j;
        }
        out.clusterCount += static_cast<int>(s.clusters.size());
        // Decides for each neighbouring pair whether a line may end between them. The last cluster
        // keeps false, since the paragraph ends there anyway.
        for (std::size_t c = 0; c + 1 < s.clusters.size(); ++c) {
            const char32_t last = LastCodePoint(para, s.clusters[c].byteEnd);
            const char32_t next = FirstCodePoint(para, s.clusters[c + 1].byteStart);
            bool can = false;
            if (IsSpace(last)) {
                // In a run of spaces only the last one allows a break, so the whole run hangs on
                // the line it ends.
                can = !IsSpace(next);
            } else if ((last == '-' || last == 0x2010) && !IsSpace(next)) {
                can = true;
            } else if ((IsCjk(last) || IsCjk(next)) && !IsSpace(next)) {
                can = true;
            }
            // The vetoes come last and override every case above, the space included: in "wait !"
            // the mark is not parted from the word.
            if (NoBreakBefore(next) || NoBreakAfter(last)) {
                can = false;
            }
            s.clusters[c].breakAfter = can;
        }

        // Greedy breaking.
        std::size_t lineStart = 0;
        const std::size_t n = s.clusters.size();
        // Writes clusters [a, b) as one line, with x counted from the line's start and y holding
        // just the glyph's offset. The byte range ends where the next cluster starts, so wrapped
        // lines of a paragraph join without a gap.
        auto emitLine = [&](std::size_t a, std::size_t b) {
            float width = 0.0f;
            std::size_t visibleEnd = b;
            // Trailing spaces are left out of the width alone; they still get glyphs and caret
            // stops, so the pen may end beyond `width`.
            while (visibleEnd > a && s.clusters[visibleEnd - 1].space) {
                --visibleEnd;
            }
            for (std::size_t c = a; c < visibleEnd; ++c) {
                width += s.clusters[c].width;
            }
            TextLine line;
            line.width = width;
            line.byteStart = static_cast<std::uint32_t>(
                paraStart + (a < n ? s.clusters[a].byteStart : para.size()));
            line.byteEnd = static_cast<std::uint32_t>(
                paraStart + (b < n ? s.clusters[b].byteStart : para.size()));
            const int lineIndex = static_cast<int>(out.lines.size());
            float pen = 0.0f;
            for (std::size_t c = a; c < b; ++c) {
                const Cluster& cl = s.clusters[c];
                out.caretStops.push_back(
                    {static_cast<std::uint32_t>(paraStart + cl.byteStart), pen, lineIndex});
                for (std::uint32_t k = 0; k < cl.glyphCount; ++k) {
                    const ShapedGlyph& sg = g[cl.firstGlyph + k];
                    LaidGlyph lg;
                    lg.glyph = sg.glyph;
                    lg.cluster = static_cast<std::uint32_t>(paraStart + sg.cluster);
                    lg.face = sg.face;
                    lg.position = {pen + sg.offset.x, sg.offset.y};
                    pen += sg.advance;
                    out.glyphs.push_back(lg);
                }
            }
            // The stop after the last cluster of the line (end of text or of the paragraph).
            if (b == n) {
                // A wrapped line gets no such stop, because the byte after it is already the first
                // stop of the next line.
                out.caretStops.push_back({line.byteEnd, pen, lineIndex});
            }
            s.lineGlyphEnd.push_back(out.glyphs.size());
            out.lines.push_back(line);
        };
        // A blank line still needs a height and a place for the caret.
        if (n == 0) {
            emitLine(0, 0);
        }
        while (lineStart < n) {
            float width = 0.0f;
            std::size_t lastBreak = n; // none
            std::size_t c = lineStart;
            std::size_t end = n;
            for (; c < n; ++c) {
                const Cluster& cl = s.clusters[c];
                // A space never overflows, and the first cluster of a line is accepted however
                // wide it is, so each round moves forward. With a width of 100 and 20 for each
                // cluster, "ab cdef" overflows at 'e' (120) and goes back to the space: "ab " and
                // "cdef". The 0.01 absorbs float error in the sum.
                if (wrap && c > lineStart && !cl.space && width + cl.width > rectPx.x + 0.01f) {
                    // Without an earlier break on this line the word itself is split before
                    // cluster c.
                    end = lastBreak != n ? lastBreak + 1 : c;
                    break;
                }
                width += cl.width;
                if (cl.breakAfter) {
                    lastBreak = c;
                }
            }
            if (c == n) {
                end = n;
            }
            emitLine(lineStart, end);
            lineStart = end;
        }
        if (paraEnd >= text.size()) {
            break;
        }
        paraStart = paraEnd + 1;
    }

    // Place the lines.
    const float lineHeight = metrics.height() * style.lineSpacing;
    const auto lineCount = static_cast<float>(out.lines.size());
    // Line spacing stretches only the steps between lines, not the first line: a height of 40,
    // spacing 1.5 and three lines give 40 + 60 * 2 = 160.
    const float blockHeight = metrics.height() + lineHeight * (lineCount - 1.0f);
    // y grows upwards, so this is the height of the block's top above the rect's bottom. For
    // MIDDLE, a rect of 100 and a block of 40 give 70, leaving 30 on both sides; a block that is
    // too tall sticks out equally at both ends.
    float blockTop = rectPx.y;
    if (style.verticalAlign == VerticalAlign::MIDDLE) {
        blockTop = (rectPx.y + blockHeight) * 0.5f;
    } else if (style.verticalAlign == VerticalAlign::BOTTOM) {
        blockTop = blockHeight;
    }
    float maxWidth = 0.0f;
    std::size_t glyphCursor = 0;
    for (std::size_t li = 0; li < out.lines.size(); ++li) {
        TextLine& line = out.lines[li];
        const std::size_t glyphEnd = s.lineGlyphEnd[li];
        float left = 0.0f;
        if (style.horizontalAlign == HorizontalAlign::CENTER) {
            left = (rectPx.x - line.width) * 0.5f;
        } else if (style.horizontalAlign == HorizontalAlign::RIGHT) {
            left = rectPx.x - line.width;
        }
        // Whole pixels keep the glyph bitmaps sharp.
        left = std::round(left);
        // Each baseline is computed from the block's top and then rounded, so rounding errors do
        // not add up from line to line.
        const float baseline =
            std::round(blockTop - metrics.ascender - lineHeight * static_cast<float>(li));
        for (; glyphCursor < glyphEnd; ++glyphCursor) {
            LaidGlyph& lg = out.glyphs[glyphCursor];
            // The pen kept its fractions until now, so each glyph is at most half a pixel off,
            // however long the line is.
            lg.position.x = std::round(lg.position.x) + left;
            lg.position.y += baseline;
        }
        line.left = left;
        line.baseline = baseline;
        maxWidth = std::max(maxWidth, line.width);
    }
    // Caret stops were stored from their line's start and follow the line to its aligned place.
    for (CaretStop& stop : out.caretStops) {
        stop.x += out.lines[static_cast<std::size_t>(stop.line)].left;
    }
    out.ascender = metrics.ascender;
    out.descender = metrics.descender;
    out.extent = {maxWidth, blockHeight};
    return {maxWidth, blockHeight};
}

} // namespace

// A setting that starts to influence layout must be compared here too, or a caller relying on this
// keeps an old result. The rectangle and the canvas scale are not part of the settings and need
// their own check.
bool SameLayout(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.weight == b.weight &&
           a.horizontalAlign == b.horizontalAlign && a.verticalAlign == b.verticalAlign &&
           a.wrap == b.wrap && a.bestFit == b.bestFit && a.minFontSize == b.minFontSize &&
           a.lineSpacing == b.lineSpacing && a.language == b.language;
}

void TextLayoutResult::Clear() {
    glyphs.clear();
    lines.clear();
    caretStops.clear();
    pixelSize = 0;
    fontSize = 0.0f;
    extent = Vec2(0.0f);
    glyphCount = missingGlyphs = clusterCount = 0;
    fits = true;
}

// Without best fit the text is laid out at its full size even if it overflows; `out.fits` reports
// that.
void LayoutText(FontLibrary& fonts, std::string_view text, const TextSettings& style, Vec2 rectSize,
                float pixelsPerUnit, TextLayoutResult& out) {
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    const Vec2 rectPx = glm::max(rectSize, Vec2(0.0f)) * ppu;
    // Glyphs are shaped at whole pixel sizes of at least 1: size 36 at scale 1.5 becomes 54.
    const int maxPx = std::max(1, static_cast<int>(std::lround(style.fontSize * ppu)));
    // Half a pixel of slack keeps rounding from rejecting a text that just fits.
    auto fitsAt = [&](const Pass& p) {
        return p.height <= rectPx.y + 0.5f && p.maxLineWidth <= rectPx.x + 0.5f;
    };
    int chosen = maxPx;
    Pass pass = LayoutAtSize(fonts, text, style, rectPx, maxPx, out);
    if (style.bestFit && !fitsAt(pass)) {
        // The largest size that fits; sizes below the minimum are never used.
        int lo = std::max(
            1, static_cast<int>(std::lround(std::min(style.minFontSize, style.fontSize) * ppu)));
        int hi = maxPx - 1;
        // The minimum stands if no size in the search fits, and `fits` then ends up false. The
        // search takes it that sizes below a fitting one fit too: from 12 to 35 it tries 23, and
        // if that fits goes on with 24 to 35.
        chosen = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fitsAt(LayoutAtSize(fonts, text, style, rectPx, mid, out))) {
                chosen = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // The size tried last need not be the chosen one, so the output is built again.
        pass = LayoutAtSize(fonts, text, style, rectPx, chosen, out);
    }
    out.fits = fitsAt(pass);
    out.pixelsPerUnit = ppu;
    // The size really used, which whole pixels can shift: 20 at scale 1.33 is drawn at 27 pixels
    // and reported as about 20.3.
    out.fontSize = static_cast<float>(chosen) / ppu;
    // Pixels to canvas units.
    const float inv = 1.0f / ppu;
    for (LaidGlyph& g : out.glyphs) {
        g.position *= inv;
    }
    for (TextLine& l : out.lines) {
        l.baseline *= inv;
        l.left *= inv;
        l.width *= inv;
    }
    for (CaretStop& c : out.caretStops) {
        c.x *= inv;
    }
    out.ascender *= inv;
    out.descender *= inv;
    out.extent *= inv;
}

} // namespace engine::ui
