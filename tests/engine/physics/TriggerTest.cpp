/*
 * Moves, drops, switches and destroys colliders around trigger volumes and checks which enter and
 * exit notices arrive. Zone and Visitor build objects whose TriggerLog components write into one
 * shared log, where "a<-b" is an enter heard by a and "a->b" an exit. Notices come out of a
 * simulation step, so a test changes the scene, calls Steps and then compares the log. An object
 * without a logger adds no line of its own, which is why some pairs show two entries and others
 * one.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {
namespace {

using engine::Vec3;
using Log = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {
protected:
    // A trigger zone at the origin with a logger.
    engine::BoxCollider& Zone(const std::string& name = "zone", const Vec3& at = Vec3(0.0f),
                              int layer = 0) {
        // An edge of 2 puts the faces 1 m from the centre. With the visitor's radius of 0.25,
        // contact along an axis begins 1.25 m out.
        engine::BoxCollider& zone = Box(name, at, Vec3(2.0f), layer);
        zone.SetTrigger(true);
        zone.gameObject().AddComponent<TriggerLog>(log);
        return zone;
    }
    engine::GameObject& Visitor(const Vec3& at, int layer = 0) {
        engine::GameObject& o = Make("visitor", at, layer);
        o.AddComponent<engine::SphereCollider>(0.25f);
        o.AddComponent<TriggerLog>(log);
        return o;
    }
    // Filled by the loggers and never cleared during a test, so sizes checked later are running
    // totals.
    Log log;
};

TEST_F(TriggerTest, EnterAndExitOncePerPairOnBothObjects) {
    Zone();
    engine::GameObject& visitor = Visitor({-3, 0, 0});
    // Walk the visitor through the zone, a quarter metre per step.
    std::vector<size_t> sizes;
    // 24 moves of 0.25 take x from -3 to 3, and sizes[i] is the log length at x = -3 + 0.25 * (i +
    // 1); i = 7 gives -1.0. The positions of bare contact, i = 6 and i = 16, are left unasserted.
    for (int i = 0; i < 24; ++i) {
        visitor.transform().Translate({0.25f, 0, 0});
        Steps(1);
        sizes.push_back(log.size());
    }
    EXPECT_EQ(log, (Log{"zone<-visitor", "visitor<-zone", "zone->visitor", "visitor->zone"}));
    // Enter when the sphere first reaches the box (x = -1.25), exit once it is clear (x = 1.25).
    EXPECT_EQ(sizes[5], 0u);  // x = -1.5
    EXPECT_EQ(sizes[7], 2u);  // x = -1.0
    EXPECT_EQ(sizes[15], 2u); // x = 1.0
    EXPECT_EQ(sizes[17], 4u); // x = 1.5
}

TEST_F(TriggerTest, BodiesFallingThroughAreReportedAndNotStopped) {
    Zone();
    engine::GameObject& ball = Visitor({0, 3, 0});
    ball.AddComponent<engine::RigidBody>();
    Steps(60);
    EXPECT_EQ(log, (Log{"zone<-visitor", "visitor<-zone", "zone->visitor", "visitor->zone"}));
    // A ball stopped by the zone would rest on its top face at about 1.25. Below -1.25 it is clear
    // of the box, so -2 proves it passed right through.
    EXPECT_LT(ball.transform().position().y, -2.0f);
}

TEST_F(TriggerTest, SensingVolumeOnBuriedOreReportsEveryGroundColliderAfterItIsSwitchedOn) {
    // Two ground chunks meet under the ore, plus a rock beside it.
    Make("chunkA", {0, 0, 0}, 1).AddComponent<engine::MeshCollider>(FlatMesh(-4, -4, 0, 4, 1.0f));
    Make("chunkB", {0, 0, 0}, 1).AddComponent<engine::MeshCollider>(FlatMesh(0, -4, 0, 4, 1.0f));
    // The rock spans x 0.5 to 0.7: its near face is just at the reach of the 0.5 sensing sphere,
    // and well outside the solid 0.2 one.
    Box("rock", {0.6f, 0, 0}, Vec3(0.2f), 1);
    // Out of reach on the same layer, so it must stay missing from the log.
    Make("far", {0, 0, 0}, 1).AddComponent<engine::MeshCollider>(FlatMesh(10, 10, 0, 2, 1.0f));

    engine::GameObject& ore = Make("ore", {0, 0.05f, 0}, 3);
    ore.AddComponent<engine::SphereCollider>(0.2f);
    ore.AddComponent<engine::RigidBody>(engine::RigidBodySettings{.isKinematic = true});
    auto& sense = ore.AddComponent<engine::SphereCollider>(0.5f);
    sense.SetTrigger(true);
    // Switched off before the first step, so the solid sphere on the same object is the only one
    // present, and it must cause no notices.
    sense.SetEnabled(false);
    ore.AddComponent<TriggerLog>(log);
    Steps(3);
    EXPECT_TRUE(log.empty());

    sense.SetEnabled(true);
    EXPECT_TRUE(log.empty()); // reported in the next step, not at once
    Steps(1);
    // Sorted in a copy, because the order of notices within one step is not part of what is
    // checked.
    std::vector<std::string> seen = log;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (Log{"ore<-chunkA", "ore<-chunkB", "ore<-rock"}));
    Steps(5);
    EXPECT_EQ(log.size(), 3u); // no repeats while overlapping

    // Switched off inside the ground: no exit notices, and a new check starts afresh.
    sense.SetEnabled(false);
    Steps(2);
    EXPECT_EQ(log.size(), 3u);
    sense.SetEnabled(true);
    Steps(1);
    // The three ground colliders are reported again, 3 + 3 = 6. An exit notice on switching off
    // would have made it more.
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(TriggerTest, DisablingOrDestroyingInsideSendsNoExit) {
    Zone();
    engine::GameObject& visitor = Visitor({0, 0, 0});
    Steps(1);
    ASSERT_EQ(log.size(), 2u);
    // Leaving by deactivation forgets the pair silently, so activating the visitor in the same
    // place counts as a fresh enter for both sides.
    visitor.SetActive(false);
    Steps(2);
    EXPECT_EQ(log.size(), 2u);
    visitor.SetActive(true);
    Steps(1);
    EXPECT_EQ(log, (Log{"zone<-visitor", "visitor<-zone", "zone<-visitor", "visitor<-zone"}));

    engine::Destroy(visitor);
    Steps(3);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, ReceiverThatDisablesTheOtherSideStopsItsNotice) {
    // The zone's handler switches the visitor off; the visitor hears nothing, and no exit follows.
    struct Swallow : engine::Behaviour {
        void OnTriggerEnter(engine::Collider& other) override {
            other.gameObject().SetActive(false);
        }
    };
    engine::BoxCollider& zone = Zone();
    // Added after the zone's own logger, so both components on the zone receive the enter.
    zone.gameObject().AddComponent<Swallow>();
    Visitor({0, 0, 0});
    Steps(3);
    EXPECT_EQ(log, (Log{"zone<-visitor"}));
}

TEST_F(TriggerTest, LayersThatDoNotCollideSendNothing) {
    engine::PhysicsLayers layers;
    // Only the pair 5 and 2 is cut. Layer 3 still meets layer 5, which the second half of the test
    // relies on.
    layers.SetCollide(5, 2, false);
    engine::PhysicsLayers::SetActive(layers);
    Zone("zone", Vec3(0.0f), 5);
    engine::GameObject& visitor = Visitor({0, 0, 0}, 2);
    Steps(2);
    EXPECT_TRUE(log.empty());
    // Moving the visitor to a colliding layer is noticed at the next step.
    visitor.layer = 3;
    Steps(1);
    EXPECT_EQ(log, (Log{"zone<-visitor", "visitor<-zone"}));
}

TEST_F(TriggerTest, TwoTriggersSeeEachOtherOnce) {
    Zone("detector");
    // The boxes span x -1 to 1 and 0.5 to 2.5, so they overlap by half a metre. Both carry a
    // logger, hence one line each, and the three steps must not repeat them.
    Zone("marker", {1.5f, 0, 0});
    Steps(3);
    EXPECT_EQ(log, (Log{"detector<-marker", "marker<-detector"}));
}

TEST_F(TriggerTest, TriggerRidingOnAMovingParentFollowsIt) {
    engine::GameObject& player = Make("player", {-5, 0, 0});
    engine::GameObject& sensor = scene->CreateObject("sensor", &player.transform());
    engine::SphereCollider& volume = sensor.AddComponent<engine::SphereCollider>(0.5f);
    volume.SetTrigger(true);
    sensor.AddComponent<TriggerLog>(log);
    Box("find", {0, 0, 0}, Vec3(0.5f));
    Steps(2);
    EXPECT_TRUE(log.empty());
    // Only the parent is moved; the sensor's own local pose stays untouched, so the overlap can
    // come only from following the parent.
    player.transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(log, (Log{"sensor<-find"}));
}

TEST_F(TriggerTest, WorldDestroyedBeforeItsCollidersIsSafe) {
    // Held by pointer so that it can be destroyed in mid-test, while the colliders created after
    // it are still alive.
    auto extra = std::make_unique<engine::PhysicsWorld>(runtime);
    Zone();
    Visitor({0, 0, 0});
    Steps(1);
    // One enter per side: a second world beside the fixture's must not double the notices.
    EXPECT_EQ(log.size(), 2u);
    extra.reset(); // colliders drop out; later disabling them must not touch the dead world
    scene->DestroyAll();
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
} // namespace physicstest

namespace physicstest {
namespace {

TEST_F(TriggerTest, SwitchingASensingVolumeLeavesRestingBodiesAsleep) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    engine::GameObject& ore = Make("ore", {0, 0.2f, 0});
    ore.AddComponent<engine::SphereCollider>(0.2f);
    engine::RigidBody& body = ore.AddComponent<engine::RigidBody>();
    auto& sense = ore.AddComponent<engine::SphereCollider>(0.5f);
    sense.SetTrigger(true);
    sense.SetEnabled(false);
    // Its sphere spans x 0.3 to 0.7, inside the reach of the 0.5 sensing volume but 0.1 m clear of
    // the ore's solid sphere. Switching the volume therefore starts and ends a real overlap with a
    // sleeping body.
    engine::GameObject& neighbour = Make("neighbour", {0.5f, 0.2f, 0});
    neighbour.AddComponent<engine::SphereCollider>(0.2f);
    engine::RigidBody& other = neighbour.AddComponent<engine::RigidBody>();
    Steps(150);
    ASSERT_TRUE(body.IsSleeping());
    ASSERT_TRUE(other.IsSleeping());
    // Two steps after each switch let the overlap be found and dropped again, giving five chances
    // to wake a body by mistake.
    for (int i = 0; i < 5; ++i) {
        sense.SetEnabled(true);
        Steps(2);
        sense.SetEnabled(false);
        Steps(2);
    }
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_TRUE(other.IsSleeping());
}

} // namespace
} // namespace physicstest

namespace physicstest {
namespace {

// One row of the shape test: the shape to build, how far to hold it from the ground, and whether
// an enter is expected.
struct ShapeOverGround {
    const char* shape;
    float clearance; // metres between the shape's lowest point and the ground; negative dips in
    bool entered;
};

TEST_F(TriggerTest, EveryTriggerShapeMeetsTheGroundMeshExactly) {
    Make("ground", {0, 0, 0}, 1)
        .AddComponent<engine::MeshCollider>(FlatMesh(-10, -10, 0, 20, 1.0f));
    // Each shape is tried 2 cm into the ground and 2 cm above it, so padding of more than 2 cm
    // around a shape would make an "-out" case report.
    const std::array<ShapeOverGround, 6> cases{{
        {"sphere", -0.02f, true},
        {"sphere", 0.02f, false},
        {"box", -0.02f, true},
        {"box", 0.02f, false},
        {"capsule", -0.02f, true},
        {"capsule", 0.02f, false},
    }};
    std::vector<std::string> expected;
    float x = -8.0f;
    for (const ShapeOverGround& c : cases) {
        const std::string name = std::string(c.shape) + (c.entered ? "-in" : "-out");
        engine::GameObject& o = Make(name, {x, 0, 0.5f});
        // The base pointer lets the three branches share the trigger and logger setup below.
        engine::Collider* volume = nullptr;
        if (std::string(c.shape) == "sphere") {
            o.transform().SetPosition({x, 0.5f + c.clearance, 0.5f});
            volume = &o.AddComponent<engine::SphereCollider>(0.5f);
        } else if (std::string(c.shape) == "box") {
            o.transform().SetPosition({x, 0.5f + c.clearance, 0.5f});
            // Turning about the vertical axis leaves the lowest face at the same height, so the
            // clearance still holds while the box is no longer aligned with the mesh.
            o.transform().SetEulerAngles({0, 30, 0});
            volume = &o.AddComponent<engine::BoxCollider>(Vec3(1.0f));
        } else {
            // Lying on its side.
            o.transform().SetPosition({x, 0.3f + c.clearance, 0.5f});
            volume = &o.AddComponent<engine::CapsuleCollider>(0.3f, 1.6f,
                                                              engine::CapsuleCollider::Axis::X);
        }
        volume->SetTrigger(true);
        o.AddComponent<TriggerLog>(log);
        if (c.entered) {
            expected.push_back(name + "<-ground");
        }
        // The six shapes stand at x = -8, -5, -2, 1, 4 and 7, far enough apart not to meet each
        // other, since a trigger would report its neighbour too.
        x += 3.0f;
    }
    Steps(1);
    std::sort(log.begin(), log.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(log, expected);
}

TEST_F(TriggerTest, FixedInPlaceColliderIsNotFollowedUntilReenabled) {
    engine::BoxCollider& rock = Box("rock", {0, 0, 0}, Vec3(1.0f));
    rock.SetFixedInPlace(true);
    Zone("zone", {5, 0, 0});
    rock.transform().SetPosition({5, 0, 0});
    Steps(2);
    EXPECT_TRUE(log.empty()); // still where it was enabled
    // Enabling again takes the pose anew, so the rock now counts as being at x = 5, inside the
    // zone.
    rock.SetEnabled(false);
    rock.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log, (Log{"zone<-rock"}));
}

} // namespace
} // namespace physicstest
