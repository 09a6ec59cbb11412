// Rect layout and the canvas scaler against hand-computed screen positions.
#include "UiFixture.h"
#include "engine/ui/DrawList.h"

#include <cmath>

namespace uitest {
namespace {

using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;

// Compares both axes to a thousandth of a unit. A failure is reported at the lines in here, not at
// the caller, so the text passed in is what tells the cases apart.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct FitCase {
    Vec2 screen;
    float match; // the fit rule's answer
    float scale; // screen pixels per canvas unit with that match
    const char* what;
};

// The reference shape is 9:16 = 0.5625. A screen of that shape or wider is scaled by height: 1440
// x 1920 gives 1920 / 1280 = 1.5. A narrower one is scaled by width: 720 x 1600 gives 720 / 720 =
// 1, where its height would give 1.25 and make the canvas too narrow.
TEST(CanvasScalerTest, FitRuleMatchesHeightUnlessTheScreenIsNarrower) {
    const FitCase cases[] = {
        {{720, 1280}, 1.0f, 1.0f, "reference portrait"},
        {{1080, 1920}, 1.0f, 1.5f, "same shape, larger"},
        {{1440, 1920}, 1.0f, 1.5f, "wider (tablet)"},
        {{1280, 720}, 1.0f, 0.5625f, "landscape desktop window"},
        {{720, 1600}, 0.0f, 1.0f, "narrower (tall phone)"},
        {{1080, 2400}, 0.0f, 1.5f, "narrower, larger"},
    };
    for (const FitCase& c : cases) {
        const float match = ScreenFitMatch(c.screen);
        EXPECT_EQ(match, c.match) << c.what;
        CanvasSettings settings;
        settings.matchWidthOrHeight = match;
        // The factor is computed from the match the rule has just returned, so each row checks the
        // two functions together.
        EXPECT_NEAR(CanvasScaleFactor(c.screen, settings), c.scale, 1e-5f) << c.what;
    }
}

TEST(CanvasScalerTest, PartialMatchBlendsInLogSpaceAndConstantModeIgnoresTheScreen) {
    CanvasSettings half;
    half.matchWidthOrHeight = 0.5f;
    // Width ratio 2, height ratio 1: the geometric mean.
    EXPECT_NEAR(CanvasScaleFactor({1440, 1280}, half), std::sqrt(2.0f), 1e-5f);
    CanvasSettings constant;
    constant.scaleMode = CanvasScaleMode::CONSTANT_PIXEL_SIZE;
    constant.scaleFactor = 2.0f;
    // An odd screen size must make no difference in this mode; the factor is returned as it was
    // set.
    EXPECT_EQ(CanvasScaleFactor({333, 777}, constant), 2.0f);
}

// Expected corners are in screen pixels, so offsets and size from the canvas are already
// multiplied by the scale: at 1.5 an inset of 20 becomes 30 and a width of 200 becomes 300.
struct ScreenCase {
    Vec2 screen;
    Vec2 topRight; // of a 200 x 100 element pinned 20 left and 30 below the top-right corner
    Vec2 bottomLeft;
};

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, TopRightPinnedElementOnThreeScreens) {
    // The preset uses the top right corner as both anchor and pivot, so the offset moves that
    // corner and the element extends left and down from it.
    GameObject& go = CreateElement(root(), "Pinned",
                                   RectSettings::At(Anchor::TOP_RIGHT, {-20, -30}, {200, 100}));
    auto* rt = go.GetComponent<RectTransform>();
    const ScreenCase cases[] = {
        // 720x1280: scale 1.
        {{720, 1280}, {700, 1250}, {500, 1150}},
        // 1440x1920 is wider than 9:16, so it matches height: scale 1.5, canvas 960 x 1280.
        {{1440, 1920}, {1440 - 30, 1920 - 45}, {1440 - 30 - 300, 1920 - 45 - 150}},
        // 720x1600 is narrower, so it matches width: scale 1, canvas 720 x 1600.
        {{720, 1600}, {700, 1570}, {500, 1470}},
    };
    for (const ScreenCase& c : cases) {
        // Size and match both feed the scale, so both are set before the layout pass; the corners
        // read afterwards come from that pass.
        ui.SetScreenSize(c.screen);
        canvas->matchWidthOrHeight = ScreenFitMatch(c.screen);
        ui.UpdateLayout();
        // Corner 0 is the bottom left and corner 2 the top right.
        const auto corners = rt->ScreenCorners();
        ExpectNear(corners[2], c.topRight, "top-right");
        ExpectNear(corners[0], c.bottomLeft, "bottom-left");
    }
}

TEST_F(LayoutTest, StretchAndNestedAnchors) {
    // The insets are left, bottom, right and top. On a 720 x 1280 canvas the far corner is (720 -
    // 30, 1280 - 40) = (690, 1240).
    GameObject& stretched =
        CreateElement(root(), "Stretched", RectSettings::Stretch(10, 20, 30, 40));
    GameObject& box =
        CreateElement(root(), "Box", RectSettings::At(Anchor::CENTER, {0, 0}, {400, 300}));
    // Left half of the box less 20 units, pivot at its left middle, moved 10 right.
    GameObject& half = CreateElement(box.transform(), "LeftHalf",
                                     {{0, 0}, {0.5f, 1}, {0, 0.5f}, {10, 0}, {-20, 0}});
    ui.UpdateLayout();
    const auto s = stretched.GetComponent<RectTransform>()->ScreenCorners();
    ExpectNear(s[0], {10, 20}, "stretched min");
    ExpectNear(s[2], {690, 1240}, "stretched max");
    auto* h = half.GetComponent<RectTransform>();
    // With split anchors the size is the anchored span plus the size delta: 0.5 x 400 - 20 = 180
    // wide, and the full 300 + 0 high.
    ExpectNear(h->size(), {180, 300}, "half size");
    const auto c = h->ScreenCorners();
    // Box spans (160..560, 490..790); the half's pivot sits at (160 + 10, 640).
    ExpectNear(c[0], {170, 490}, "half min");
    // The pivot is on the left edge, so the whole width extends to its right: 170 + 180 = 350.
    ExpectNear(c[2], {350, 790}, "half max");
}

TEST_F(LayoutTest, ScaleAndRotationTurnAroundThePivot) {
    GameObject& go =
        CreateElement(root(), "Scaled", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}});
    // The pivot is the element's lower left corner and sits at the screen's centre (360, 640).
    // Half scale leaves it there and brings the far corner to (360 + 100, 640 + 50).
    go.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ui.UpdateLayout();
    auto* rt = go.GetComponent<RectTransform>();
    ExpectNear(rt->ScreenCorners()[0], {360, 640}, "pivot stays");
    ExpectNear(rt->ScreenCorners()[2], {460, 690}, "half size");
    // A quarter turn counterclockwise about the pivot: +x goes to +y.
    go.transform().SetLocalScale({1, 1, 1});
    go.transform().SetLocalEulerAngles({0, 0, 90});
    ui.UpdateLayout();
    // The point 200 along x turns to 200 along y, so 640 + 200 = 840.
    ExpectNear(rt->LocalToScreen({200, 0}), {360, 840}, "rotated x axis");
    ExpectNear(rt->ScreenToLocal({360, 840}), {200, 0}, "inverse");
}

TEST_F(LayoutTest, ElementScaledToNothingIsNeverHit) {
    Image& image = CreateImage(root(), "Popup", RectSettings::At(Anchor::CENTER, {}, {300, 300}));
    // A scale of zero has no inverse, so a screen point cannot be mapped back into the element.
    // The answer has to be a miss.
    image.transform().SetLocalScale({0, 0, 1});
    ui.UpdateLayout();
    EXPECT_EQ(ui.RaycastAt({360, 640}), nullptr);
    // The miss must not stick: with its scale back, the element is hit again after the next layout
    // pass.
    image.transform().SetLocalScale({1, 1, 1});
    ui.UpdateLayout();
    EXPECT_EQ(ui.RaycastAt({360, 640}), &image.gameObject());
}

TEST_F(LayoutTest, GroupOpacityMultipliesDownTheTree) {
    GameObject& outer = CreateElement(root(), "Outer", RectSettings::Stretch());
    outer.AddComponent<CanvasGroup>(0.5f);
    GameObject& inner = CreateElement(outer.transform(), "Inner", RectSettings::Stretch());
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>(0.4f);
    Image& image =
        CreateImage(inner.transform(), "Image", RectSettings::At(Anchor::CENTER, {}, {10, 10}),
                    {.color = {1, 1, 1, 0.5f}});
    DrawList list;
    ui.BuildDrawList(list);
    // groupAlpha is the product of the groups alone, 0.5 x 0.4. The image's own alpha comes in
    // only with the vertex colour.
    EXPECT_NEAR(image.rectTransform()->groupAlpha(), 0.2f, 1e-6f);
    ASSERT_EQ(list.vertices().size(), 4u);
    // Vertex alpha = colour alpha x groups = 0.5 x 0.5 x 0.4 = 0.1 -> 26 of 255.
    EXPECT_EQ(list.vertices()[0].color >> 24, 26u);

    // Drawing and touch are separate matters: alpha hides the element, and only blocksRaycasts
    // takes it out of hit testing.
    innerGroup.alpha = 0.0f;
    ui.BuildDrawList(list);
    EXPECT_TRUE(list.empty()) << "a fully transparent group draws nothing";
    EXPECT_EQ(ui.RaycastAt({360, 640}), &image.gameObject())
        << "but still takes touches, as a group does";
    innerGroup.blocksRaycasts = false;
    ui.UpdateLayout();
    EXPECT_EQ(ui.RaycastAt({360, 640}), nullptr);
}

// The layout keeps what it found on each element; components added or destroyed later must
// count from the next pass on, and a destroyed one must never be drawn again.
TEST_F(LayoutTest, ComponentsAddedOrDestroyedLaterCountFromTheNextPass) {
    Image& first = CreateImage(root(), "E", RectSettings::At(Anchor::CENTER, {}, {10, 10}));
    GameObject& element = first.gameObject();
    // Counts the quads of a new build; each call uses its own list. A plain image makes one quad.
    auto quads = [&] {
        DrawList list;
        ui.BuildDrawList(list);
        return list.vertices().size() / 4;
    };
    ASSERT_EQ(quads(), 1u);

    CanvasGroup& group = element.AddComponent<CanvasGroup>(0.0f);
    EXPECT_EQ(quads(), 0u) << "a group added later hides the element";
    // Destruction is given a frame to complete before the result is checked.
    engine::Destroy(group);
    Frame();
    EXPECT_EQ(quads(), 1u) << "and its end shows it again";

    Image& second = element.AddComponent<Image>();
    EXPECT_EQ(quads(), 2u) << "a second graphic on the same element";
    // The element was fetched from this image at the start, so the checks below do not need the
    // destroyed component.
    engine::Destroy(first);
    Frame();
    EXPECT_EQ(quads(), 1u);
    EXPECT_EQ(ui.RaycastAt({360, 640}), &element) << "through the graphic that is left";
    // Disabling, unlike destroying, is checked without a frame in between: the next build must
    // leave the image out.
    second.SetEnabled(false);
    EXPECT_EQ(quads(), 0u);
}

TEST_F(LayoutTest, SiblingOrderDecidesWhatIsOnTop) {
    // All three share one rectangle, so only the sibling order can decide which is hit and which
    // is drawn last.
    const RectSettings same = RectSettings::At(Anchor::CENTER, {}, {100, 100});
    Image& a = CreateImage(root(), "A", same, {.color = {1, 0, 0, 1}});
    Image& b = CreateImage(root(), "B", same, {.color = {0, 1, 0, 1}});
    Image& c = CreateImage(root(), "C", same, {.color = {0, 0, 1, 1}});
    // Runs the layout first, so that a change of order or activity made just before is taken into
    // account.
    auto topName = [&] {
        ui.UpdateLayout();
        GameObject* hit = ui.RaycastAt({360, 640});
        return hit != nullptr ? hit->name : std::string("none");
    };
    auto drawOrder = [&] {
        DrawList list;
        ui.BuildDrawList(list);
        std::string order;
        // Each image makes one quad, so stepping by four vertices visits each image once, in
        // drawing order.
        for (std::size_t i = 0; i < list.vertices().size(); i += 4) {
            const std::uint32_t col = list.vertices()[i].color;
            // Each image has exactly one full colour channel: red in the low byte means A, green
            // in the next means B, and what is left is C.
            order += (col & 0xFF) == 255 ? 'A' : ((col >> 8) & 0xFF) == 255 ? 'B' : 'C';
        }
        return order;
    };
    EXPECT_EQ(topName(), "C");
    EXPECT_EQ(drawOrder(), "ABC");
    // The first sibling is drawn first and lies at the bottom, so the order becomes C, A, B, with
    // B on top.
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(topName(), "B");
    EXPECT_EQ(drawOrder(), "CAB");
    // Moving A to the end leaves C, B, A. The last letter drawn is always the one that is hit.
    a.transform().SetAsLastSibling();
    EXPECT_EQ(topName(), "A");
    EXPECT_EQ(drawOrder(), "CBA");
    a.gameObject().SetActive(false);
    EXPECT_EQ(topName(), "B") << "inactive objects neither draw nor take touches";
    EXPECT_EQ(drawOrder(), "CB");
    // A is inactive and B disabled, so C is hit although it is the lowest of the three.
    b.SetEnabled(false);
    EXPECT_EQ(topName(), "C") << "a disabled graphic neither";
}

TEST_F(LayoutTest, CanvasesDrawBySortOrder) {
    // The higher sort order is in front. All three images fill the screen, so the hit at (10, 10)
    // depends only on the order of their canvases.
    Canvas& front = CreateCanvas("Front", {.sortOrder = 5});
    Canvas& back = CreateCanvas("Back", {.sortOrder = -5});
    CreateImage(front.transform(), "F", RectSettings::Stretch());
    CreateImage(back.transform(), "B", RectSettings::Stretch());
    CreateImage(root(), "M", RectSettings::Stretch());
    ui.UpdateLayout();
    EXPECT_EQ(ui.RaycastAt({10, 10})->name, "F");
    front.gameObject().SetActive(false);
    ui.UpdateLayout();
    // With the front canvas off, the fixture's own canvas is hit and not the one at -5, which lies
    // behind it.
    EXPECT_EQ(ui.RaycastAt({10, 10})->name, "M");
}

TEST_F(LayoutTest, CircleImagesTakeTouchesInsideTheCircleOnly) {
    Image& disc = CreateImage(root(), "Disc", RectSettings::At(Anchor::CENTER, {}, {200, 200}),
                              {.shape = ImageShape::CIRCLE});
    ui.UpdateLayout();
    // The circle's radius is 100, so a point 90 from its centre is inside.
    EXPECT_EQ(ui.RaycastAt({360 + 90, 640}), &disc.gameObject());
    // (95, 95) is about 134 from the centre: outside the circle, though still inside the 200 x 200
    // square.
    EXPECT_EQ(ui.RaycastAt({360 + 95, 640 + 95}), nullptr)
        << "the square's corner is outside the circle";
}

} // namespace
} // namespace uitest
