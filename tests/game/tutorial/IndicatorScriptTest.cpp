// The tutorial arrow's viewport rules, as numbers and through the player camera.
#include "TutorialFixture.h"

#include <gtest/gtest.h>

namespace {

using game::IndicatorScript;
using tutorialtest::TutorialFixture;

TEST(IndicatorPlace, FollowsTheViewportRules) {
    const engine::Vec2 area{720.0f, 1280.0f};
    struct Case {
        const char* what;
        engine::Vec3 viewport;
        engine::Vec2 position;
        float angle;
    };
    const Case cases[] = {
        {"in view", {0.5f, 0.5f, 10.0f}, {0.0f, 0.0f}, 0.0f},
        {"left edge", {0.2f, 0.5f, 10.0f}, {-216.0f, 0.0f}, -90.0f},
        {"right edge", {0.8f, 0.3f, 10.0f}, {216.0f, -256.0f}, 90.0f},
        {"off the right, clamped", {1.7f, 0.5f, 10.0f}, {360.0f, 0.0f}, 90.0f},
        {"top beats a side", {0.1f, 0.9f, 10.0f}, {-288.0f, 512.0f}, 180.0f},
        {"below the screen", {0.5f, -0.4f, 10.0f}, {0.0f, -640.0f}, 0.0f},
        // Behind the camera the point comes out mirrored, so both are negated first: a
        // point projected left of the screen lands at the right edge, pointing right.
        {"behind, projected left", {-1.2f, 0.4f, -5.0f}, {360.0f, -640.0f}, 90.0f},
        {"behind, projected right", {1.5f, 0.6f, -5.0f}, {-360.0f, -640.0f}, -90.0f},
        {"behind, projected low", {0.5f, -0.9f, -5.0f}, {-360.0f, 512.0f}, 180.0f},
    };
    for (const Case& c : cases) {
        const IndicatorScript::Pose pose = IndicatorScript::Place(c.viewport, area);
        EXPECT_NEAR(pose.position.x, c.position.x, 1e-3f) << c.what;
        EXPECT_NEAR(pose.position.y, c.position.y, 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(pose.angle, c.angle) << c.what;
    }
}

class IndicatorScriptTest : public TutorialFixture {};

TEST_F(IndicatorScriptTest, ATargetBehindTheCameraProjectedLeftPutsTheArrowAtTheRightEdge) {
    Build();
    IndicatorScript& arrow = tutorial->indicator;
    engine::Transform& target = Target("Behind", {0.0f, 0.0f, 0.0f});
    arrow.SetTarget(&target.gameObject());
    // Find a point behind the camera whose projection falls left of the screen.
    target.SetPosition({5.0f, 0.0f, -4.0f}); // behind, to the right
    const engine::Vec3 p = camera->WorldToViewportPoint(target.position());
    ASSERT_LT(p.z, 0.0f);
    ASSERT_LT(p.x, -0.8f);
    Frame();
    EXPECT_TRUE(arrow.m_look->activeSelf());
    const float halfWidth = arrow.m_parentRect->size().x * 0.5f;
    EXPECT_NEAR(arrow.self()->anchoredPosition.x, halfWidth, 1e-3f);
    EXPECT_FLOAT_EQ(arrow.pose().angle, 90.0f);
    EXPECT_NEAR(arrow.transform().localEulerAngles().z, 90.0f, 1e-3f);

    // The same point in front: it stands where the camera sees it and points down at it.
    target.SetPosition({0.0f, 0.0f, 6.0f});
    Frame();
    EXPECT_NEAR(arrow.self()->anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(arrow.pose().angle, 0.0f);
    EXPECT_NEAR(arrow.transform().localEulerAngles().z, 0.0f, 1e-3f);

    // The target goes away: the arrow hides.
    engine::Destroy(target.gameObject());
    Frame();
    Frame();
    EXPECT_FALSE(arrow.m_look->activeSelf());
}

TEST_F(IndicatorScriptTest, TheFirstArrowStaysTheOnlyOne) {
    Build();
    engine::GameObject& second = engine::ui::CreateElement(root(), "Arrow2", {});
    second.AddComponent<IndicatorScript>();
    const engine::Ref<engine::GameObject> alive(&second);
    Frame();
    EXPECT_EQ(IndicatorScript::m_instance, &tutorial->indicator);
    EXPECT_EQ(alive.Get(), nullptr);
}

} // namespace
