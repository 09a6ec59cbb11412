// Shaping with the Noto chain and laying text out in rectangles.
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextCheck.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/internal/Utf8.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace uitest {
namespace {

using engine::Vec2;
using namespace engine::ui;

// The font library is created once for the suite and shared by its tests through a static pointer,
// so glyphs one test puts into the atlas are still there for the next.
class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FontLibraryResult r = FontLibrary::Create();
        ASSERT_NE(r.library, nullptr) << r.error;
        // The message is evaluated only when the expectation fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        // Ownership passes from the result to the raw static pointer; TearDownTestSuite deletes
        // it.
        s_fonts = std::move(r.library).release();
    }
    static void TearDownTestSuite() {
        delete s_fonts;
        s_fonts = nullptr;
    }
    FontLibrary& fonts() { return *s_fonts; }

    // The default empty rectangle is used with wrap off, to measure the natural size of a text or
    // count its clusters.
    TextLayoutResult Layout(std::string_view text, TextSettings style, Vec2 rect = {0, 0},
                            float scale = 1.0f) {
        TextLayoutResult out;
        LayoutText(fonts(), text, style, rect, scale, out);
        return out;
    }
    // Describes the face of the first glyph only. With no glyphs it gives an empty string, in
    // which no face name is found, so the caller's expectation fails.
    std::string FaceOf(std::string_view text, std::string language) {
        ShapeResult r;
        fonts().Shape(text, 32, language, FontWeight::REGULAR, r);
        return r.glyphs.empty() ? "" : fonts().FaceDescription(r.glyphs.front().face);
    }
    static inline FontLibrary* s_fonts = nullptr;
};

struct ClusterCase {
    const char* text;
    const char* language;
    int clusters;
    const char* why;
};

// Counted by hand as user-perceived characters (extended grapheme clusters): a base with
// the vowel signs, tone marks and viramas that attach to it; a conjunct the font draws as
// one ligature counts once.
TEST_F(TextTest, ThaiAndHindiShapeIntoTheirClustersWithNoMissingGlyph) {
    const ClusterCase cases[] = {
        {"สไตล์ไทย", "th", 7, "ส ไ ต ล์ ไ ท ย: the thanthakhat sits on lo ling"},
        {"ภาษาไทย", "th", 7, "ภ า ษ า ไ ท ย: sara aa is a letter of its own"},
        {"น้ำ", "th", 1, "no nu, mai tho and sara am stack into one"},
        {"แบตเตอรี่หมด!", "th", 11, "แ บ ต เ ต อ รี่ ห ม ด !: sara ii and mai ek on ro rua"},
        {"हिंदी", "hi", 2, "हिं दी: the i sign is drawn before ha but belongs to it"},
        {"नमस्ते", "hi", 4, "न म स् ते: the half form of sa is its own cluster"},
        {"क्षमा", "hi", 2, "क्ष मा: ka-virama-ssa is one ligature glyph"},
        {"बैटरी खाली!", "hi", 7, "बै ट री ␠ खा ली !"},
    };
    for (const ClusterCase& c : cases) {
        const TextLayoutResult r = Layout(c.text, {.wrap = false, .language = c.language});
        EXPECT_EQ(r.clusterCount, c.clusters) << c.text << ": " << c.why;
        EXPECT_EQ(r.missingGlyphs, 0) << c.text;
        // Without this, a text that shaped to nothing would also pass the check for missing
        // glyphs.
        EXPECT_GT(r.glyphCount, 0) << c.text;
    }
}

TEST_F(TextTest, EveryLanguageNameDrawsWithNoMissingGlyph) {
    // Pins the number of languages, so the loop below cannot pass by running over an empty or
    // shortened list.
    ASSERT_EQ(ShippedLanguages().size(), 14u);
    for (const ShippedLanguage& lang : ShippedLanguages()) {
        const TextCheckCount c = CountGlyphs(fonts(), lang.displayName, lang.tag);
        EXPECT_GT(c.glyphs, 0) << lang.name;
        EXPECT_EQ(c.missing, 0) << lang.name;
    }
}

TEST_F(TextTest, EachScriptGoesToItsFaceAndHanFollowsTheLanguage) {
    EXPECT_NE(FaceOf("Tiếng Việt", "vi").find("Noto Sans Regular"), std::string::npos);
    EXPECT_NE(FaceOf("สไตล์ไทย", "th").find("Noto Sans Thai"), std::string::npos);
    EXPECT_NE(FaceOf("हिंदी", "hi").find("Noto Sans Devanagari"), std::string::npos);
    EXPECT_NE(FaceOf("한국인", "ko").find("CJK KR"), std::string::npos);
    EXPECT_NE(FaceOf("中文", "zh-Hans").find("CJK SC"), std::string::npos);
    EXPECT_NE(FaceOf("中文", "zh-TW").find("CJK TC"), std::string::npos);
    EXPECT_NE(FaceOf("日本語", "ja").find("CJK JP"), std::string::npos);
    // The same Han character is drawn differently for Japan and China: different faces.
    ShapeResult ja;
    ShapeResult zh;
    fonts().Shape("直", 32, "ja", FontWeight::REGULAR, ja);
    fonts().Shape("直", 32, "zh-Hans", FontWeight::REGULAR, zh);
    ASSERT_EQ(ja.glyphs.size(), 1u);
    ASSERT_EQ(zh.glyphs.size(), 1u);
    EXPECT_NE(ja.glyphs[0].face, zh.glyphs[0].face);
}

TEST_F(TextTest, MixedScriptsFallBackPerClusterAndTheUndrawableIsCounted) {
    ShapeResult r;
    // No language is given, so the faces have to follow from the characters alone. Latin, Thai,
    // Devanagari and Han make the four faces expected below.
    fonts().Shape("Hello ไทย हिंदी 日本!", 32, "", FontWeight::REGULAR, r);
    EXPECT_EQ(r.missingGlyphs, 0);
    EXPECT_GE(r.facesUsed.size(), 4u);
    // Egyptian hieroglyphs are in no face of the chain.
    fonts().Shape("a\xF0\x93\x80\x80"
                  "b",
                  32, "", FontWeight::REGULAR, r);
    // The undrawable character still takes a glyph: a, the missing one and b make three. The count
    // is not four more than before because Shape replaces what an earlier call left in `r`. The
    // literal is split before the b since a hex escape would otherwise take it as another digit.
    EXPECT_EQ(r.missingGlyphs, 1);
    EXPECT_EQ(r.glyphs.size(), 3u);
    // Malformed UTF-8 shapes as replacement characters instead of stopping.
    fonts().Shape("ab\xFF\xFE"
                  "c",
                  32, "", FontWeight::REGULAR, r);
    // Each of the two bad bytes becomes a character of its own: a, b, two replacements and c make
    // five.
    EXPECT_EQ(r.glyphs.size(), 5u);
}

TEST_F(TextTest, BoldUsesTheBoldFaces) {
    ShapeResult regular;
    ShapeResult bold;
    fonts().Shape("Dig ขุด", 32, "", FontWeight::REGULAR, regular);
    fonts().Shape("Dig ขุด", 32, "", FontWeight::BOLD, bold);
    ASSERT_FALSE(bold.glyphs.empty());
    // The text begins in Latin and ends in Thai, so the first and last glyphs show that both
    // scripts switched to a bold face.
    EXPECT_NE(fonts().FaceDescription(bold.glyphs.front().face).find("Bold"), std::string::npos);
    EXPECT_NE(fonts().FaceDescription(bold.glyphs.back().face).find("Thai Bold"),
              std::string::npos);
    EXPECT_EQ(bold.missingGlyphs, 0);
}

// The byte range is half open: byteEnd is one past the line's last byte, and spaces at the end of
// a line are inside it.
std::string LineText(std::string_view text, const TextLine& l) {
    return std::string(text.substr(l.byteStart, l.byteEnd - l.byteStart));
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksAWordOnlyWhenItCannotFit) {
    const TextSettings style{.fontSize = 32.0f, .horizontalAlign = HorizontalAlign::LEFT};
    const std::string text = "Dig deeper for rare ores";
    // Line widths are set as multiples of a measured word, so the test does not depend on the
    // font's exact advances. At 1.3 times "deeper" that word fits on a line, but not together with
    // the next one.
    const float oneWord = Layout("deeper", {.fontSize = 32.0f, .wrap = false}).extent.x;
    const TextLayoutResult r = Layout(text, style, {oneWord * 1.3f, 400});
    ASSERT_GE(r.lines.size(), 3u);
    for (const TextLine& line : r.lines) {
        EXPECT_LE(line.width, oneWord * 1.3f + 0.01f);
        const std::string s = LineText(text, line);
        EXPECT_NE(s.front(), ' ') << "lines start at a word";
    }
    EXPECT_EQ(LineText(text, r.lines[0]), "Dig ");
    EXPECT_EQ(LineText(text, r.lines[1]), "deeper ");
    // A word longer than the line is cut, at cluster boundaries.
    const TextLayoutResult cut = Layout("Unbreakableword", style, {oneWord * 0.8f, 400});
    EXPECT_GE(cut.lines.size(), 2u);
    // Paragraph breaks are kept.
    EXPECT_EQ(Layout("one\ntwo\n\nfour", style, {1000, 400}).lines.size(), 4u);
}

TEST_F(TextTest, ThaiAndCjkWrapWithoutSpacesAndNeverSplitACluster) {
    const TextSettings th{
        .fontSize = 32.0f, .horizontalAlign = HorizontalAlign::LEFT, .language = "th"};
    const std::string thai = "ยังไม่มีวิดีโอในขณะนี้โปรดลองใหม่ภายหลัง";
    const TextLayoutResult r = Layout(thai, th, {200, 1000});
    ASSERT_GE(r.lines.size(), 3u);
    // Starts at the second line; the first begins where the text does and says nothing about
    // breaks.
    for (std::size_t i = 1; i < r.lines.size(); ++i) {
        // No line begins with a mark that belongs to the previous letter.
        std::size_t at = r.lines[i].byteStart;
        const char32_t first = utf8::Next(thai, at);
        // These ranges are the Thai vowel signs and tone marks drawn above or below a consonant.
        // U+0E32 and U+0E33 lie between them and are left out, so a line that began with one of
        // those would not be caught here.
        const bool mark = first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) ||
                          (first >= 0x0E47 && first <= 0x0E4E);
        EXPECT_FALSE(mark) << "line " << i;
    }
    const TextSettings ja{
        .fontSize = 32.0f, .horizontalAlign = HorizontalAlign::LEFT, .language = "ja"};
    const std::string japanese = "日本語のテキストはどこでも改行できる。";
    // The limit is 176 units. Full-width characters at size 32 take 32 each, so five fit (160) and
    // a sixth does not (192). The half character of slack keeps rounding from deciding the break.
    const TextLayoutResult j = Layout(japanese, ja, {32 * 5.5f, 1000});
    EXPECT_GE(j.lines.size(), 3u);
    for (const TextLine& line : j.lines) {
        EXPECT_LE(line.width, 32 * 5.5f + 0.01f);
        // rfind with position 0 looks only at the start of the string, so a result of 0 means that
        // the line begins with the full stop.
        EXPECT_NE(LineText(japanese, line).rfind("。", 0), 0u)
            << "no line starts with the full stop";
    }
}

TEST_F(TextTest, AlignmentAndBestFit) {
    const Vec2 rect{400, 100};
    const float width = Layout("Sell", {.fontSize = 40, .wrap = false}).extent.x;
    struct Case {
        HorizontalAlign align;
        float left;
    };
    // The free space is 400 minus the text width. If the text were 80 wide, the left edges would
    // be 0, 160 and 320.
    for (const Case& c :
         {Case{HorizontalAlign::LEFT, 0.0f}, Case{HorizontalAlign::CENTER, (400 - width) / 2},
          Case{HorizontalAlign::RIGHT, 400 - width}}) {
        const TextLayoutResult r =
            Layout("Sell", {.fontSize = 40, .horizontalAlign = c.align}, rect);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_NEAR(r.lines[0].left, c.left, 1.0f);
    }
    // With wrap off the text stays on one line, so it can only overflow or shrink and cannot
    // escape into a second line.
    const TextSettings big{.fontSize = 80, .wrap = false};
    const TextLayoutResult overflow = Layout("Not enough money!", big, {300, 60});
    EXPECT_FALSE(overflow.fits);
    TextSettings fit = big;
    fit.bestFit = true;
    fit.minFontSize = 10;
    const TextLayoutResult shrunk = Layout("Not enough money!", fit, {300, 60});
    EXPECT_TRUE(shrunk.fits);
    // Seventeen characters in 300 units leave under 18 units each, far too little for size 40.
    EXPECT_LT(shrunk.fontSize, 40.0f);
    EXPECT_LE(shrunk.extent.x, 300.0f);
    // One size larger would not have fitted: best fit takes the largest that does.
    TextSettings larger = big;
    larger.fontSize = shrunk.fontSize + 1.0f;
    EXPECT_FALSE(Layout("Not enough money!", larger, {300, 60}).fits);
}

TEST_F(TextTest, GlyphsRasteriseIntoTheAtlasOnce) {
    ShapeResult r;
    fonts().Shape("Ab", 40, "", FontWeight::REGULAR, r);
    ASSERT_EQ(r.glyphs.size(), 2u);
    const AtlasGlyph& a1 = fonts().Glyph(r.glyphs[0].face, r.glyphs[0].glyph, 40);
    // Has to be an assertion: the page number is cast to an unsigned index below, and a negative
    // one would become a huge index.
    ASSERT_GE(a1.page, 0);
    const std::uint64_t version =
        fonts().atlasPages()[static_cast<std::size_t>(a1.page)]->version();
    const AtlasGlyph& a2 = fonts().Glyph(r.glyphs[0].face, r.glyphs[0].glyph, 40);
    // The same address means the second call returned the stored entry, and the unchanged page
    // version below means that nothing was drawn into the atlas again.
    EXPECT_EQ(&a1, &a2);
    EXPECT_EQ(fonts().atlasPages()[static_cast<std::size_t>(a1.page)]->version(), version);
    // 'A' at 40 px is about 27 px tall and stands on the baseline.
    EXPECT_NEAR(a1.size.y, 29.0f, 3.0f);
    // The bearing is the height of the glyph's top above the baseline. When it equals the glyph's
    // height, the bottom lies on the baseline.
    EXPECT_NEAR(a1.bearing.y, a1.size.y, 1.0f);
    // Coverage actually written: the middle of the glyph's box has ink somewhere.
    const auto& pixels = fonts().atlasPages()[static_cast<std::size_t>(a1.page)]->pixels();
    // This one width serves as the row stride and turns both uv axes into pixels, so the loop
    // relies on square pages of equal size. On a page 1024 wide, a uv of 0.25 is pixel 256.
    const int size = fonts().atlasPages()[0]->width();
    int ink = 0;
    const int x0 = static_cast<int>(a1.uvMin.x * size);
    const int y0 = static_cast<int>(a1.uvMin.y * size);
    for (int y = y0; y < y0 + static_cast<int>(a1.size.y); ++y) {
        for (int x = x0; x < x0 + static_cast<int>(a1.size.x); ++x) {
            // One byte of coverage per pixel, row after row. Only pixels covered by more than
            // about half count, so faint edges are left out.
            ink += pixels[static_cast<std::size_t>(y * size + x)] > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 100);
}

} // namespace
} // namespace uitest
