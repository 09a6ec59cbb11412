// The off-screen marker: where it stands and where its arrow points for targets in view,
// off to a side and behind the camera.
#include "UiFixture.h"

#include <cmath>

namespace uitest {
namespace {

using engine::Vec2;
using engine::Vec3;
using namespace engine::ui;

struct PlaceCase {
    Vec3 viewport;
    bool offScreen;
    Vec2 position; // from the centre of a 720 x 1280 area with a 40 unit margin
    const char* what;
};

TEST(PlaceMarkerTest, InViewItStandsOnTheTargetOtherwiseOnTheInsetEdge) {
    const PlaceCase cases[] = {
        {{0.5f, 0.5f, 10.0f}, false, {0, 0}, "dead ahead"},
        {{0.75f, 0.25f, 10.0f}, false, {180, -320}, "in view, lower right"},
        {{1.5f, 0.5f, 10.0f}, true, {320, 0}, "off to the right: on the right edge"},
        {{0.5f, 2.0f, 10.0f}, true, {0, 600}, "far above: on the top edge"},
        // (2, 2): direction (1080, 1920) from the centre; the side edge is met first.
        {{2.0f, 2.0f, 10.0f}, true, {320, 320.0f * 1920.0f / 1080.0f}, "up and right"},
        // Behind the camera on the right projects left of centre; it is shown on the right.
        {{0.2f, 0.5f, -5.0f}, true, {320, 0}, "behind on the right"},
        {{0.5f, 0.5f, -5.0f}, true, {0, -600}, "straight behind: at the bottom"},
    };
    for (const PlaceCase& c : cases) {
        const MarkerPlacement p = PlaceMarker(c.viewport, {720, 1280}, 40.0f);
        EXPECT_EQ(p.offScreen, c.offScreen) << c.what;
        EXPECT_NEAR(p.position.x, c.position.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.position.y, c.position.y, 1e-3f) << c.what;
        EXPECT_NEAR(glm::length(p.direction), 1.0f, 1e-5f) << c.what;
    }
}

class MarkerTest : public UiFixture {};

TEST_F(MarkerTest, FollowsItsTargetAndTurnsItsArrow) {
    engine::GameObject& target = scene->CreateObject("SellTable");
    // A camera at the origin looking down +z with a 90 degree square view: x/z and y/z map
    // to -1..1 across the screen.
    ui.SetWorldToViewport(
        [](const Vec3& w) { return Vec3(0.5f + 0.5f * w.x / w.z, 0.5f + 0.5f * w.y / w.z, w.z); });
    OffscreenMarker& marker =
        CreateOffscreenMarker(root(), "Marker", {.settings = {.edgeMargin = 40.0f}});
    marker.target = &target;
    auto* arrow = marker.arrow.Get();
    auto* rect = marker.gameObject().GetComponent<RectTransform>();

    target.transform().SetPosition({0.5f, 0.0f, 10.0f}); // in view, right of centre
    Frame();
    EXPECT_FALSE(marker.isOffScreen());
    EXPECT_NEAR(rect->anchoredPosition.x, 0.025f * 720.0f, 1e-3f) << "viewport x 0.525";
    EXPECT_FALSE(arrow->gameObject().activeSelf()) << "no arrow while in view";

    target.transform().SetPosition({30.0f, 0.0f, 10.0f}); // far right
    Frame();
    EXPECT_TRUE(marker.isOffScreen());
    EXPECT_NEAR(rect->anchoredPosition.x, 320.0f, 1e-3f);
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    EXPECT_NEAR(marker.arrowAngle(), -90.0f, 1e-3f) << "the up-pointing art turned to point right";
    // The arrow's art really points right on screen: its tip is right of the badge.
    ui.UpdateLayout();
    const Vec2 tip = arrow->LocalToScreen({0.0f, arrow->rect().max().y});
    const Vec2 badge = rect->LocalToScreen({0.0f, 0.0f});
    EXPECT_GT(tip.x - badge.x, 30.0f);
    EXPECT_NEAR(tip.y, badge.y, 1e-2f);

    target.transform().SetPosition({-3.0f, 0.0f, -10.0f}); // behind, on the left
    Frame();
    EXPECT_TRUE(marker.isOffScreen());
    EXPECT_NEAR(rect->anchoredPosition.x, -320.0f, 1e-3f) << "shown on the left, the way to turn";
    EXPECT_NEAR(marker.arrowAngle(), 90.0f, 1e-3f) << "pointing left";
}

// A button with a press effect, the way the game's shared button makes one.
class PressScaleButton final : public Button {
public:
    explicit PressScaleButton(float pressed) : _pressed(pressed) {}
    void OnPointerDown(const PointerEventData& e) override {
        Button::OnPointerDown(e);
        transform().SetLocalScale({_pressed, _pressed, 1.0f});
    }
    void OnPointerUp(const PointerEventData& e) override {
        Button::OnPointerUp(e);
        transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }

private:
    float _pressed;
};

TEST_F(MarkerTest, ButtonSubclassesShrinkAroundTheirPivot) {
    auto parts = CreateButton<PressScaleButton>(
        root(), "Dig", RectSettings::At(Anchor::CENTER, {}, {200, 100}), {}, 0.9f);
    Frame({{0, {360, 640}, PointerPhase::BEGAN}});
    ui.UpdateLayout();
    const auto corners = parts.image.rectTransform()->ScreenCorners();
    EXPECT_NEAR(corners[0].x, 360.0f - 90.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 640.0f + 45.0f, 1e-3f);
    auto labelCorners = parts.label.rectTransform()->ScreenCorners();
    EXPECT_NEAR(labelCorners[2].x - labelCorners[0].x, (200.0f - 32.0f) * 0.9f, 1e-3f)
        << "children shrink with it";
    int clicks = 0;
    parts.button.onClick.Subscribe([&] { ++clicks; });
    Frame({{0, {360, 640}, PointerPhase::ENDED}});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(parts.button.transform().localScale().x, 1.0f);
}

} // namespace
} // namespace uitest
