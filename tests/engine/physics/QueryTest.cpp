/*
 * Pins down what raycasts and sphere overlaps report, using small scenes whose distances can be
 * worked out by hand. Each test places colliders through the fixture and then calls the static
 * Physics functions, which answer for the current PhysicsWorld. No test steps the runtime, so a
 * collider has to be visible to queries as soon as its component is added. Changes to layer or
 * enabled state must show at once as well, while the test that moves a collider calls
 * SyncTransforms before asking.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <array>

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;

// Plain numbers are enough, as nothing here looks a layer up by name. They must differ from one
// another, because the masks are what tells the objects apart.
constexpr int GROUND = 1;
constexpr int ORE = 3;
constexpr int TRIGGER = 5;

class QueryTest : public PhysicsFixture {};

TEST_F(QueryTest, RayHitsTheNearestColliderOfTheMask) {
    // The far box is created first, so returning the first match instead of the nearest would
    // fail.
    Box("far", {0, 0, 10}, Vec3(1.0f), ORE);
    Box("near", {0, 0, 5}, Vec3(1.0f), ORE);
    Box("nearer-other-layer", {0, 0, 3}, Vec3(1.0f), GROUND);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Of(ORE), hit));
    EXPECT_EQ(hit.gameObject().name, "near");
    // The box is 1 metre deep and centred at z = 5, so its front face is at 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // With both layers the ground in front shields the ore behind it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f,
                                 LayerMask::Of(ORE) | LayerMask::Of(GROUND), hit));
    EXPECT_EQ(hit.gameObject().name, "nearer-other-layer");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    // Too short, other layers only, or a zero direction: nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, LayerMask::Of(ORE), hit));
    // The two rays below use generous lengths, so the mask alone, then the zero direction alone,
    // accounts for the miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Of(TRIGGER), hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f, LayerMask::All(), hit));
    // An unnormalised direction still measures distance in metres.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, 100.0f, LayerMask::Of(ORE), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(QueryTest, RayAgainstTriangleMeshFacesTheOrigin) {
    // The grid covers -5 to 5 in x and z at height 0, which is why the last ray, at x = 8, passes
    // it by.
    Make("ground", {0, 0, 0}, GROUND)
        .AddComponent<engine::MeshCollider>(FlatMesh(-5, -5, 0, 10, 1));
    RaycastHit hit;
    // Within its cell the point has 0.3 + 0.7 = 1, which puts it on the diagonal shared by two
    // triangles, give or take rounding. Either may answer, as both give the same distance and
    // normal.
    ASSERT_TRUE(Physics::Raycast({0.3f, 2, 0.7f}, {0, -1, 0}, 10.0f, LayerMask::Of(GROUND), hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.3f, 1e-3f);
    // From below, the same surface answers with the normal towards the ray.
    ASSERT_TRUE(Physics::Raycast({0.3f, -2, 0.7f}, {0, 1, 0}, 10.0f, LayerMask::Of(GROUND), hit));
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);
    // Outside the mesh nothing is hit.
    EXPECT_FALSE(Physics::Raycast({8, 2, 0}, {0, -1, 0}, 10.0f, LayerMask::Of(GROUND), hit));
}

TEST_F(QueryTest, TriggersAreHitUnlessIgnored) {
    // Both boxes share one layer, so the trigger flag is the sole reason the second ray passes the
    // zone and reaches the wall.
    Box("zone", {0, 0, 3}, Vec3(1.0f), TRIGGER).SetTrigger(true);
    Box("wall", {0, 0, 6}, Vec3(1.0f), TRIGGER);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, LayerMask::All(), hit));
    EXPECT_EQ(hit.gameObject().name, "zone");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, LayerMask::All(), hit,
                                 engine::QueryTriggers::IGNORE));
    EXPECT_EQ(hit.gameObject().name, "wall");
}

TEST_F(QueryTest, RayFollowsLayerChangesAndDisabledColliders) {
    engine::BoxCollider& box = Box("ore", {0, 0, 5}, Vec3(1.0f), ORE);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, LayerMask::Of(ORE)));
    // The game moves a launched ore to another layer by assignment; queries see it at once.
    box.gameObject().layer = GROUND;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, LayerMask::Of(ORE)));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, LayerMask::Of(GROUND)));
    // From here on the mask takes in every layer, so a miss can no longer be blamed on the layer.
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, LayerMask::All()));
    // Enabled again first, so that the next miss comes from the inactive object and not from the
    // disabled collider.
    box.SetEnabled(true);
    box.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, LayerMask::All()));
}

TEST_F(QueryTest, MovedStaticColliderIsFoundWhereItWasMovedAfterSync) {
    engine::BoxCollider& box = Box("lamp", {0, 0, 5}, Vec3(1.0f));
    box.transform().SetPosition({0, 0, 20});
    // Carries the new position over to the physics world without a step. The face is then at 20 -
    // 0.5 = 19.5; an answer of 4.5 would mean the old place was still in use.
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::All(), hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

// Each shape sits on the +x axis with its nearest surface point at `gap` metres outside a
// query sphere of radius 2 around the origin; negative gaps overlap.
struct OverlapCase {
    const char* shape;
    float gap;
    bool found;
};

TEST_F(QueryTest, OverlapFindsExactlyTheShapesWithinRadius) {
    const std::array<OverlapCase, 8> cases{{
        {"sphere", -0.05f, true},
        {"sphere", 0.05f, false},
        {"box", -0.05f, true},
        {"box", 0.05f, false},
        {"capsule", -0.05f, true},
        {"capsule", 0.05f, false},
        {"mesh", -0.05f, true},
        {"mesh", 0.05f, false},
    }};
    constexpr float RADIUS = 2.0f;
    std::vector<engine::Collider*> expected;
    for (size_t i = 0; i < cases.size(); ++i) {
        const OverlapCase& c = cases[i];
        // Spread the cases around the origin so that each is alone in its direction.
        const float angle =
            static_cast<float>(i) * glm::two_pi<float>() / static_cast<float>(cases.size());
        // Eight cases put the shapes 45 degrees apart in the horizontal plane.
        const Vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
        // 1.95 for the cases that must be found and 2.05 for the others. Each branch below then
        // pushes the shape's centre outwards by its own half-depth, so a sphere of radius 0.5 sits
        // at 2.45 or 2.55.
        const float surface = RADIUS + c.gap;
        engine::Collider* collider = nullptr;
        const std::string name = std::string(c.shape) + (c.found ? "-in" : "-out");
        if (std::string(c.shape) == "sphere") {
            collider =
                &Make(name, dir * (surface + 0.5f)).AddComponent<engine::SphereCollider>(0.5f);
        } else if (std::string(c.shape) == "box") {
            engine::GameObject& o = Make(name, dir * (surface + 0.5f));
            // Turns a flat face towards the origin. The box that must be missed sits at 135
            // degrees with its centre at 2.55; unturned, its vertical edge would reach in to about
            // 2.55 - 0.71 = 1.84 and be found.
            o.transform().SetRotation(engine::math::LookRotation(dir));
            collider = &o.AddComponent<engine::BoxCollider>(Vec3(1.0f));
        } else if (std::string(c.shape) == "capsule") {
            // The capsule stands upright and is centred at the sphere's height, so its side is
            // what comes nearest and 0.3, its radius, is the offset that counts.
            collider = &Make(name, dir * (surface + 0.3f))
                            .AddComponent<engine::CapsuleCollider>(
                                0.3f, 3.0f, engine::CapsuleCollider::Axis::Y);
        } else {
            // A small horizontal patch whose nearest edge is at `surface`.
            engine::GameObject& o = Make(name, dir * surface);
            o.transform().SetRotation(engine::math::LookRotation(dir));
            auto patch = std::make_shared<engine::CollisionMesh>();
            // The patch runs from z = 0 to z = 1 in its own space. Once turned to face along dir
            // it extends away from the origin, leaving the z = 0 edge nearest.
            patch->vertices = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, 1}, {0.5f, 0, 1}};
            patch->indices = {0, 2, 1, 1, 2, 3};
            collider = &o.AddComponent<engine::MeshCollider>(patch);
        }
        if (c.found) {
            expected.push_back(collider);
        }
    }

    // Twice as many slots as shapes, so the buffer cannot cut the result short and hide a wrong
    // extra hit.
    std::array<engine::Collider*, 16> buffer{};
    const int n = Physics::OverlapSphere({0, 0, 0}, RADIUS, LayerMask::All(), buffer);
    std::vector<engine::Collider*> found(buffer.begin(), buffer.begin() + n);
    // The order of results is not part of the check, so both lists are sorted before comparing. A
    // collider reported twice would still make them differ.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST_F(QueryTest, OverlapStopsAtTheBufferSizeAndHonoursTheMask) {
    for (int i = 0; i < 6; ++i) {
        Make("ore" + std::to_string(i), {static_cast<float>(i) * 0.3f, 0, 0}, ORE)
            .AddComponent<engine::SphereCollider>(0.1f);
    }
    Make("rock", {0, 0.3f, 0}, GROUND).AddComponent<engine::SphereCollider>(0.1f);

    std::array<engine::Collider*, 4> small{};
    // All six ores lie within reach, so 4 is the buffer's size and not the number of matches.
    // Which four come back is left open; the loop checks just that each slot is filled and on the
    // right layer.
    EXPECT_EQ(Physics::OverlapSphere({0.75f, 0, 0}, 3.0f, LayerMask::Of(ORE), small), 4);
    for (engine::Collider* c : small) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->gameObject().layer, ORE);
    }
    std::array<engine::Collider*, 20> big{};
    EXPECT_EQ(Physics::OverlapSphere({0.75f, 0, 0}, 3.0f, LayerMask::Of(ORE), big), 6);
    // Six ores plus the rock.
    EXPECT_EQ(Physics::OverlapSphere({0.75f, 0, 0}, 3.0f, LayerMask::All(), big), 7);
    EXPECT_EQ(Physics::OverlapSphere({0.75f, 0, 0}, 3.0f, LayerMask::Of(TRIGGER), big), 0);
    // An empty buffer is allowed and gives 0, even with seven shapes in range.
    EXPECT_EQ(Physics::OverlapSphere({0.75f, 0, 0}, 3.0f, LayerMask::All(),
                                     std::span<engine::Collider*>{}),
              0);
}

TEST_F(QueryTest, OverlapSeesBodiesAndCharacterShapes) {
    engine::GameObject& ore = Make("loose", {0, 5, 0}, ORE);
    ore.AddComponent<engine::SphereCollider>(0.2f);
    ore.AddComponent<engine::RigidBody>(engine::RigidBodySettings{.isKinematic = true});
    std::array<engine::Collider*, 4> buffer{};
    // The centres are 0.5 apart and the radii add up to 0.6, so the shapes overlap by 0.1. ASSERT
    // is needed because the next line dereferences the first slot, which stays null if nothing is
    // found.
    ASSERT_EQ(Physics::OverlapSphere({0, 5.5f, 0}, 0.4f, LayerMask::Of(ORE), buffer), 1);
    // The query returns the collider, and the body is reached through it, although the body was
    // added after the collider.
    EXPECT_EQ(buffer[0]->attachedRigidBody(), ore.GetComponent<engine::RigidBody>());
}

TEST_F(QueryTest, QueriesGoToTheCurrentWorld) {
    Box("box", {0, 0, 5}, Vec3(1.0f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f));
    // A second world shadows the first while it lives.
    {
        // The new world has no colliders of its own, so a miss shows that queries now go to it. It
        // is destroyed at the closing brace, and the last check shows that the first world answers
        // again with its box intact.
        engine::PhysicsWorld other(runtime);
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f));
    }
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f));
}

} // namespace
} // namespace physicstest
