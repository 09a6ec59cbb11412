// The CPU draw list: what images and texts put into it and how it batches.
#include "engine/ui/DrawList.h"

#include "UiFixture.h"

#include <numbers>

namespace uitest {
namespace {

using engine::Vec2;
using namespace engine::ui;

// A 2 x 2 RGBA8 image needs 2 x 2 x 4 = 16 bytes, which is what the vector holds. Each call
// creates a new texture, so two results differ in identity although their pixels match; the batch
// test and the id test depend on that.
std::shared_ptr<Texture> Checker() {
    return Texture::Create(2, 2, TextureFormat::RGBA8, std::vector<std::uint8_t>(16, 200));
}

TEST(DrawListTest, BatchesBreakOnlyWhereTheImageTextureChanges) {
    const auto t1 = Checker();
    const auto t2 = Checker();
    // R8 takes one byte per texel, so 4 x 4 needs 16 bytes.
    const auto atlas = Texture::Create(4, 4, TextureFormat::R8, std::vector<std::uint8_t>(16, 0));
    DrawList list;
    const glm::mat3 id(1.0f);
    ShapeQuad plain;
    plain.halfSize = {5, 5};
    plain.quadMin = {-5, -5};
    plain.quadMax = {5, 5};
    ShapeQuad textured = plain;
    textured.texture = t1.get();
    list.AddShape(id, plain);
    list.AddShape(id, textured);
    list.AddGlyph(id, {0, 0}, {1, 1}, {0, 0}, {1, 1}, {1, 1, 1, 1}, atlas.get());
    list.AddShape(id, plain);
    // Four quads are in the list by now. The first one had no texture, so the batch took t1 from
    // the second and the atlas from the glyph. Image and atlas are separate slots, which is why a
    // glyph does not push t1 out.
    ASSERT_EQ(list.batches().size(), 1u) << "untextured shapes and glyphs join any batch";
    EXPECT_EQ(list.batches()[0].image, t1.get());
    EXPECT_EQ(list.batches()[0].atlas, atlas.get());
    // The batch already holds t1, so a quad with another image has to start a new one.
    textured.texture = t2.get();
    list.AddShape(id, textured);
    ASSERT_EQ(list.batches().size(), 2u);
    // The four earlier quads used 4 x 6 = 24 indices, so the second batch starts there and holds
    // the 6 of one quad. Vertices run on across batches: 5 quads x 4 = 20.
    EXPECT_EQ(list.batches()[1].firstIndex, 24u);
    EXPECT_EQ(list.batches()[1].indexCount, 6u);
    EXPECT_EQ(list.vertices().size(), 20u);
}

TEST(DrawListTest, PackColorIsRgbaLowByteFirst) {
    EXPECT_EQ(PackColor({1, 0, 0, 1}), 0xFF0000FFu);
    // Blue lands in bits 16 to 23 and alpha in the top byte. Alpha 0.5 x 255 = 127.5 rounds up to
    // 128, which is 0x80.
    EXPECT_EQ(PackColor({0, 0, 1, 0.5f}), 0x80FF0000u);
    // 2 becomes 1 and -1 becomes 0 before packing; neither may spill into a neighbouring channel.
    EXPECT_EQ(PackColor({2, -1, 0, 1}), 0xFF0000FFu) << "clamped";
}

TEST(TextureTest, SizesMustAddUp) {
    std::string error;
    // 4 x 4 texels at 4 bytes need 64 bytes and 15 are given, so creation returns null and
    // explains itself through the error string.
    EXPECT_EQ(Texture::Create(4, 4, TextureFormat::RGBA8, std::vector<std::uint8_t>(15), &error),
              nullptr);
    EXPECT_NE(error.find("needs 64 bytes"), std::string::npos) << error;
    // Empty data would match a size of zero, so this case shows that a zero width is refused in
    // its own right.
    EXPECT_EQ(Texture::Create(0, 4, TextureFormat::R8, {}, &error), nullptr);
    const auto a = Checker();
    const auto b = Checker();
    // The two textures have equal size and content, so the id stands for the object and not for
    // its pixels.
    EXPECT_NE(a->id(), b->id());
}

class ImageGeometryTest : public UiFixture {
protected:
    // The image's quads in screen pixels: min and max corner of quad `index`.
    std::pair<Vec2, Vec2> Quad(const DrawList& list, std::size_t index) {
        // A quad is four consecutive vertices, with the min corner first and the opposite max
        // corner third. Quad 1 would be read from vertices 4 and 6. The index must lie within the
        // list, so check the vertex count before calling.
        const auto& v = list.vertices();
        return {v[index * 4].position, v[index * 4 + 2].position};
    }
};

TEST_F(ImageGeometryTest, StraightFillsCutTheQuadFromTheirOrigin) {
    // The bar covers x 100 to 500 and y 100 to 140. A quarter of its width is 100, so the cut
    // falls at x = 200 from the left or 400 from the right. A quarter of its height is 10, so it
    // falls at y = 110 or 130.
    Image& bar =
        CreateImage(root(), "Bar", RectSettings::At(Anchor::BOTTOM_LEFT, {100, 100}, {400, 40}),
                    {.fillMethod = FillMethod::HORIZONTAL, .fillAmount = 0.25f});
    DrawList list;
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Vec2 min;
        Vec2 max;
    };
    // A crisp shape's quad reaches one pixel beyond the element on uncut sides.
    const Case cases[] = {
        {FillMethod::HORIZONTAL, FillOrigin::LEFT, {99, 99}, {200, 141}},
        {FillMethod::HORIZONTAL, FillOrigin::RIGHT, {400, 99}, {501, 141}},
        {FillMethod::VERTICAL, FillOrigin::BOTTOM, {99, 99}, {501, 110}},
        {FillMethod::VERTICAL, FillOrigin::TOP, {99, 130}, {501, 141}},
    };
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        // The same list is passed every time and still holds four vertices, so a build replaces
        // the old contents and does not append.
        ui.BuildDrawList(list);
        ASSERT_EQ(list.vertices().size(), 4u);
        const auto [mn, mx] = Quad(list, 0);
        EXPECT_NEAR(mn.x, c.min.x, 1e-3f);
        EXPECT_NEAR(mn.y, c.min.y, 1e-3f);
        EXPECT_NEAR(mx.x, c.max.x, 1e-3f);
        EXPECT_NEAR(mx.y, c.max.y, 1e-3f);
        // The shape is still the whole bar, so rounded ends stay where they were.
        EXPECT_EQ(list.vertices()[0].shape.x, 200.0f);
    }
    // Nothing filled means no quad at all, not one of zero width.
    bar.fillAmount = 0.0f;
    ui.BuildDrawList(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(ImageGeometryTest, RadialFillGoesToTheShader) {
    // A radial fill cannot be cut out of a rectangle, so the quad stays whole and the amount,
    // direction and start angle travel in the vertex's fill values.
    Image& dial = CreateImage(root(), "Dial", RectSettings::At(Anchor::CENTER, {}, {100, 100}),
                              {.shape = ImageShape::CIRCLE,
                               .fillMethod = FillMethod::RADIAL,
                               .fillOrigin = FillOrigin::TOP,
                               .fillClockwise = false,
                               .fillAmount = 0.3f});
    DrawList list;
    ui.BuildDrawList(list);
    ASSERT_EQ(list.vertices().size(), 4u);
    const DrawVertex& v = list.vertices()[0];
    EXPECT_NEAR(v.fill.y, -0.3f, 1e-6f) << "negative: anticlockwise";
    // Angles count from the +x axis, so the top is a quarter turn, pi / 2.
    EXPECT_NEAR(v.fill.z, std::numbers::pi_v<float> / 2, 1e-6f) << "from the top";
    EXPECT_EQ(v.shape.z, 50.0f) << "a circle is a box rounded by half its side";
    // The dial is still set to anticlockwise, yet a full one must come out as at least +1 and not
    // as -1.
    dial.fillAmount = 1.0f;
    ui.BuildDrawList(list);
    EXPECT_GE(list.vertices()[0].fill.y, 1.0f) << "a full dial needs no cut";
}

TEST_F(ImageGeometryTest, ShadowAndOutlineComeBeforeTheFace) {
    CreateImage(root(), "Card", RectSettings::At(Anchor::CENTER, {}, {200, 100}),
                {.color = {1, 0, 0, 1},
                 .shape = ImageShape::ROUNDED_RECT,
                 .cornerRadius = 80,
                 .outlineWidth = 4,
                 .outlineColor = {0, 1, 0, 1},
                 .shadowColor = {0, 0, 0, 0.5f},
                 .shadowOffset = {0, -10},
                 .shadowSoftness = 8});
    DrawList list;
    ui.BuildDrawList(list);
    // Three quads of four vertices: shadow at 0, outline at 4, face at 8. Later quads paint over
    // earlier ones, so this order keeps the face on top.
    ASSERT_EQ(list.vertices().size(), 12u);
    const auto& v = list.vertices();
    EXPECT_EQ(v[0].shape.w, 8.0f) << "the shadow is blurred";
    // Shape space is centred on the shadow, 10 units below the card's centre (360, 640).
    EXPECT_NEAR(v[0].position.x - v[0].local.x, 360.0f, 1e-3f);
    // With scale 1 and no rotation, position minus local gives the shape's centre from whichever
    // corner is used: 640 - 10 = 630.
    EXPECT_NEAR(v[0].position.y - v[0].local.y, 630.0f, 1e-3f);
    EXPECT_EQ(v[4].color, PackColor({0, 1, 0, 1}));
    EXPECT_EQ(v[8].color, PackColor({1, 0, 0, 1}));
    // The requested 80 exceeds half of the 100 unit height, so 50 is used.
    EXPECT_EQ(v[4].shape.z, 50.0f) << "the radius is clamped to half the shorter side";
    // The outline takes 4 units from the card on each side: half width 100 - 4 = 96, and radius 50
    // - 4 = 46, which keeps both curves concentric.
    EXPECT_EQ(v[8].shape.x, 96.0f) << "the face sits inside the outline";
    EXPECT_EQ(v[8].shape.z, 46.0f);
}

class TextDrawTest : public UiFixture {
protected:
    // Passes default UiSystemSettings explicitly, where the other fixtures here use UiFixture's
    // own default constructor.
    TextDrawTest() : UiFixture(engine::ui::UiSystemSettings{}) {}
};

TEST_F(TextDrawTest, TextEmitsOneQuadPerInkedGlyphAndLaysOutOnlyOnChange) {
    Text& label = CreateText(root(), "Label", RectSettings::At(Anchor::CENTER, {}, {600, 100}),
                             {.text = "Dig ขุด", .color = {1, 1, 1, 1}, .fontSize = 40});
    DrawList list;
    // The Thai vowel sign below its consonant is a glyph of its own and gets its own quad, so the
    // visible text makes six.
    ui.BuildDrawList(list);
    // "Dig ขุด": D i g (space has no ink) ข ุ ด.
    EXPECT_EQ(list.vertices().size(), 6u * 4u);
    EXPECT_EQ(list.batches().size(), 1u);
    const TextLayoutResult* layout = &label.EnsureLayout();
    // The count is copied before the text changes, so the comparison further down holds even if
    // the layout is rebuilt in place.
    const std::size_t glyphs = layout->glyphs.size();
    // A new colour has to reach the vertices although the text is the same.
    label.color = {1, 0, 0, 1};
    ui.BuildDrawList(list);
    EXPECT_EQ(list.vertices()[0].color, PackColor({1, 0, 0, 1}));
    label.text = "Sell";
    ui.BuildDrawList(list);
    EXPECT_NE(label.EnsureLayout().glyphs.size(), glyphs);
    EXPECT_EQ(list.vertices().size(), 4u * 4u);
    // A shadow doubles the quads, drawn first.
    label.shadowColor = {0, 0, 0, 0.5f};
    ui.BuildDrawList(list);
    EXPECT_EQ(list.vertices().size(), 8u * 4u);
    // Vertex 0 now belongs to the shadow: alpha 0.5 packs to 128, while the face is opaque.
    EXPECT_EQ(list.vertices()[0].color >> 24, 128u);
}

TEST_F(TextDrawTest, TextAtATwiceAsLargeScreenIsShapedAtTwiceThePixelSize) {
    Text& label = CreateText(root(), "Label", RectSettings::At(Anchor::CENTER, {}, {600, 100}),
                             {.text = "Money", .fontSize = 40});
    DrawList list;
    ui.BuildDrawList(list);
    EXPECT_EQ(label.EnsureLayout().pixelSize, 40);
    // Copied before the screen changes, because EnsureLayout answers for the current scale.
    const float width = label.EnsureLayout().extent.x;
    // Both axes double, so the canvas scale is 2 and a font size of 40 is shaped at 80 pixels. The
    // extent is given in canvas units and so should stay about the same; the tolerance leaves room
    // for small differences between the two pixel sizes.
    ui.SetScreenSize({1440, 2560});
    ui.BuildDrawList(list);
    EXPECT_EQ(label.EnsureLayout().pixelSize, 80);
    EXPECT_NEAR(label.EnsureLayout().extent.x, width, 2.0f) << "the same size in canvas units";
}

} // namespace
} // namespace uitest
