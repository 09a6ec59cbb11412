#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

namespace {

using engine::Camera;
using engine::Vec3;

class CameraFixture : public ::testing::Test {
protected:
    CameraFixture() {
        scene = &runtime.scenes().LoadScene({"cam", {}});
        engine::Screen::Set(540, 960, 96.0f);
    }
    Camera& Make(const Vec3& position, const Vec3& euler, float fov, float aspect) {
        engine::GameObject& go = scene->CreateObject("Camera");
        go.transform().SetLocalPosition(position);
        go.transform().SetLocalEulerAngles(euler);
        Camera& cam = go.AddComponent<Camera>();
        cam.fieldOfView = fov;
        if (aspect > 0.0f) {
            cam.SetAspect(aspect);
        }
        return cam;
    }
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
};

void ExpectNear(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(CameraFixture, WorldToViewportMatchesHandComputedPoints) {
    struct Case {
        const char* what;
        Vec3 cameraPosition;
        Vec3 cameraEuler;
        float fov;
        float aspect;
        Vec3 world;
        Vec3 viewport;
    };
    // With a 90 degree vertical field of view, tan(45) = 1: a point at depth d and height h
    // lands at 0.5 + 0.5 h / d; across, 0.5 + 0.5 x / (d * aspect).
    const Case cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, 90, 1, {0, 0, 5}, {0.5f, 0.5f, 5}},
        {"right of centre", {0, 0, 0}, {0, 0, 0}, 90, 1, {1, 0, 2}, {0.75f, 0.5f, 2}},
        {"below centre", {0, 0, 0}, {0, 0, 0}, 90, 1, {0, -1, 4}, {0.5f, 0.375f, 4}},
        {"on the top-right corner", {0, 0, 0}, {0, 0, 0}, 90, 1, {3, 3, 3}, {1, 1, 3}},
        {"wide screen", {0, 0, 0}, {0, 0, 0}, 90, 2, {1, 0, 1}, {0.75f, 0.5f, 1}},
        {"narrow lens", {0, 0, 0}, {0, 0, 0}, 60, 1, {0, 1, 1.7320508f}, {0.5f, 1.0f, 1.7320508f}},
        {"camera moved", {10, 2, -3}, {0, 0, 0}, 90, 1, {11, 2, -1}, {0.75f, 0.5f, 2}},
        {"turned right (yaw 90: forward is +x, right is -z)",
         {0, 0, 0},
         {0, 90, 0},
         90,
         1,
         {5, 0, -1},
         {0.6f, 0.5f, 5}},
        {"looking down (pitch 90: up on screen is +z)",
         {0, 10, 0},
         {90, 0, 0},
         90,
         1,
         {1, 0, 1},
         {0.55f, 0.55f, 10}},
        {"behind: depth negative", {0, 0, 0}, {0, 0, 0}, 90, 1, {0, 0, -2}, {0.5f, 0.5f, -2}},
        {"behind and right: mirrored to the left",
         {0, 0, 0},
         {0, 0, 0},
         90,
         1,
         {1, 0, -2},
         {0.25f, 0.5f, -2}},
        {"behind and above: mirrored below",
         {0, 0, 0},
         {0, 0, 0},
         90,
         1,
         {0, 2, -4},
         {0.5f, 0.25f, -4}},
    };
    for (const Case& c : cases) {
        Camera& cam = Make(c.cameraPosition, c.cameraEuler, c.fov, c.aspect);
        ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport, c.what);
        if (c.viewport.z > 0.0f) {
            ExpectNear(cam.ViewportToWorldPoint(c.viewport), c.world, c.what); // and back
        }
        engine::Destroy(cam.gameObject());
        runtime.Step(0.0);
    }
}

TEST_F(CameraFixture, ScreenPointsArePixelsOfTheCamerasRectangle) {
    Camera& cam = Make({0, 0, 0}, {0, 0, 0}, 90, 0); // aspect from the screen: 540 / 960
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5625f);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 4}), {270, 480, 4}, "centre");
    ExpectNear(cam.WorldToScreenPoint({0, 4, 4}), {270, 960, 4}, "top edge");
    ExpectNear(cam.ScreenToWorldPoint({270, 480, 3}), {0, 0, 3}, "back from the centre");
    ExpectNear(cam.ScreenToWorldPoint({540, 0, 2}), {2 * 0.5625f, -2, 2}, "bottom-right corner");

    // A camera drawing on the right half only.
    cam.rect = engine::Vec4(0.5f, 0.0f, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(cam.aspect(), 270.0f / 960.0f);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 4}), {405, 480, 4}, "centre of the right half");
    ExpectNear(cam.ScreenToViewportPoint({270, 960, 1}), {0, 1, 1}, "left edge of the right half");
}

TEST_F(CameraFixture, RaysStartOnTheNearPlaneAndLeaveThroughThePoint) {
    Camera& cam = Make({1, 2, 3}, {0, 90, 0}, 90, 1);
    cam.nearClipPlane = 0.5f;
    const engine::Ray centre = cam.ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.origin, {1.5f, 2, 3}, "origin");
    ExpectNear(centre.direction, {1, 0, 0}, "direction");
    const engine::Ray corner = cam.ViewportPointToRay({1, 1, 0});
    ExpectNear(corner.direction, glm::normalize(Vec3(1, 1, -1)), "corner direction");
    const Vec3 hit =
        corner.GetPoint(glm::length(Vec3(4, 4, -4)) - glm::length(corner.origin - Vec3(1, 2, 3)));
    ExpectNear(cam.WorldToViewportPoint(hit), {1, 1, 4}, "a point on the ray projects back");
}

TEST_F(CameraFixture, MainCameraIsTheTaggedOne) {
    Camera& first = Make({0, 0, 0}, {0, 0, 0}, 60, 1);
    EXPECT_EQ(Camera::main(), &first);
    Camera& tagged = Make({0, 0, 0}, {0, 0, 0}, 60, 1);
    tagged.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
