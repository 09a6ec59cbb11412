/*
 * Pins down the Euler angle convention, then how a child's pose follows its parent and how sibling
 * order changes.
 */
#include "CoreFixture.h"
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace coretest;
using engine::Vec3;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(EulerConvention, YawTurnsRightAndPitchLooksDown) {
    // Angles are in degrees and forward is +z, so a yaw of 90 gives +x and a pitch of 30 lowers y
    // by sin 30 = 0.5.
    ExpectNear(engine::math::FromEuler({0, 90, 0}) * engine::math::FORWARD, {1, 0, 0});
    ExpectNear(engine::math::FromEuler({30, 0, 0}) * engine::math::FORWARD, {0, -0.5f, 0.8660254f});
    // z first, then x, then y: roll does not move forward; yaw after pitch keeps the pitch.
    ExpectNear(engine::math::FromEuler({30, 90, 45}) * engine::math::FORWARD,
               {0.8660254f, -0.5f, 0});
}

TEST(EulerConvention, ToEulerRoundTrips) {
    for (const Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 100, 5}, Vec3{80, 270, 0}}) {
        const auto q = engine::math::FromEuler(e);
        const auto back = engine::math::FromEuler(engine::math::ToEuler(q));
        // q and -q are the same rotation, so the dot product may be 1 or -1. Rotations are
        // compared because the angles may come back as a different triple.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
}

TEST_F(CoreFixture, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    auto& parent = scene->CreateObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    auto& child = scene->CreateObject("c", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 2});
    // The parent's yaw of 90 turns the local offset (0, 0, 2) into (2, 0, 0), and 10 + 2 is 12.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 2});
    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
}

TEST_F(CoreFixture, SiblingOrderMovesToFirstAndLast) {
    auto& root = scene->CreateObject("root");
    auto& a = scene->CreateObject("a", &root.transform());
    auto& b = scene->CreateObject("b", &root.transform());
    auto& c = scene->CreateObject("c", &root.transform());
    // The order a b c becomes c a b here and c b a after the next line.
    c.transform().SetAsFirstSibling();
    a.transform().SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(0), &c.transform());
    EXPECT_EQ(root.transform().GetChild(1), &b.transform());
    EXPECT_EQ(root.transform().GetChild(2), &a.transform());
}
