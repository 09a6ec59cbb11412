// The two consumable actions on a small physics scene: the lamp sticks to the surface in
// view within range, the throw takes a stick, turns and pushes it.
#include "EconomyFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/economy/BombAction.h"
#include "game/economy/LampAction.h"
#include "game/model/PrefData.h"
#include "game/util/ObjectPool.h"
#include "game/util/Pool.h"

#include <gtest/gtest.h>

namespace {

// Runs the actions against real colliders and pools, then reads the outcome from the placed or
// thrown object, the saved stock, the run counters and the pools' active lists. The constructor
// prepares both pools first. A test then sets a stock, puts an action on an unrotated view object,
// so that it looks along +z, and steps the scene before calling Action(). The direction rule is
// checked apart from the scene, on a bare action.
class ConsumableActionTest : public economytest::EconomyFixture {
protected:
    ConsumableActionTest() {
        auto& poolerObject = Make("pooler");
        pooler = &poolerObject.AddComponent<game::ObjectPool>();
        lamps = game::Pool(engine::Prefab{"lamp", [](engine::GameObject&) {}}, 2);
        bombs = game::Pool(
            engine::Prefab{"bomb",
                           [](engine::GameObject& o) {
                               o.AddComponent<engine::SphereCollider>(0.1f);
                               // Gravity is off so that the velocity read after one step comes
                               // from the throw alone.
                               o.AddComponent<engine::RigidBody>(
                                   engine::RigidBodySettings{.mass = 0.5f, .useGravity = false});
                           }},
            2);
        pooler->pools = {&lamps, &bombs};
        Frames(1); // the pooler prepares its pools
    }

    game::LampAction& MakeLamp(float range) {
        auto& lamp = Make("view", {0.0f, 1.0f, 0.0f}).AddComponent<game::LampAction>();
        lamp.m_placeRange = range;
        lamp.m_pooler = pooler;
        lamp.m_lampPool = &lamps;
        return lamp;
    }

    game::ObjectPool* pooler = nullptr;
    // The pooler and the actions keep the addresses of these pool members, so the constructor
    // assigns finished pools into them before it hands those addresses out.
    game::Pool lamps;
    game::Pool bombs;
};

TEST_F(ConsumableActionTest, LampSticksToTheWallInViewWithItsUpAlongTheNormal) {
    game::PrefData::SetUserLamp(2);
    Box("wall", {0.0f, 1.0f, 5.5f}, {4.0f, 4.0f, 1.0f}); // face at z = 5
    game::LampAction& action = MakeLamp(6.0f);
    Frames(2);

    action.Action();
    engine::GameObject* placed = action.lastPlaced();
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->activeSelf());
    EXPECT_NEAR(placed->transform().position().z, 5.0f, 1e-3f);
    // The view sits at y = 1 and looks level, so the hit point keeps that height.
    EXPECT_NEAR(placed->transform().position().y, 1.0f, 1e-3f);
    const engine::Vec3 up = placed->transform().up();
    EXPECT_NEAR(up.z, -1.0f, 1e-4f); // the wall faces back along -z
    EXPECT_EQ(game::PrefData::UserLamp(), 1);
    EXPECT_EQ(game::RunStats::Current().lampsPlaced, 1);
}

// Each half leaves one reason to refuse. First there is a lamp in stock but the face at 8 lies
// beyond the range of 6; then the range reaches the wall but the stock is 0. A refusal must leave
// the stock, the counter and the pool untouched.
TEST_F(ConsumableActionTest, LampAimedBeyondRangeOrWithoutStockIsKept) {
    Box("wall", {0.0f, 1.0f, 8.5f}, {4.0f, 4.0f, 1.0f}); // face at z = 8
    game::LampAction& action = MakeLamp(6.0f);
    Frames(2);

    game::PrefData::SetUserLamp(1);
    action.Action();
    EXPECT_EQ(action.lastPlaced(), nullptr);
    EXPECT_EQ(game::PrefData::UserLamp(), 1);
    EXPECT_EQ(game::RunStats::Current().lampsPlaced, 0);
    EXPECT_EQ(lamps.actives.size(), 0u);

    action.m_placeRange = 10.0f;
    game::PrefData::SetUserLamp(0);
    action.Action();
    EXPECT_EQ(action.lastPlaced(), nullptr);
    EXPECT_EQ(lamps.actives.size(), 0u);
}

TEST_F(ConsumableActionTest, ThrowingTheLastStickEmptiesTheCountAndPushesItAlongTheLook) {
    game::PrefData::SetUserDynamite(1);
    auto& view = Make("view", {0.0f, 2.0f, 0.0f});
    auto& bomb = view.AddComponent<game::BombAction>();
    bomb.m_pooler = pooler;
    bomb.m_bombPool = &bombs;
    bomb.m_throwForce = 2.0f;
    bomb.m_throwDirOffset = {0.0f, 1.0f, 0.0f};
    bomb.m_throwPosOffset = 0.5f;
    // Fixes the random sequence behind the stick's roll, so the run repeats.
    bomb.Seed(7);
    Frames(1);

    bomb.Action();
    engine::GameObject* stick = bomb.lastThrown();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(game::PrefData::UserDynamite(), 0);
    EXPECT_EQ(game::RunStats::Current().dynamiteThrown, 1);
    // The stick starts at the view's position plus 0.5 along the look: (0, 2, 0) becomes (0, 2,
    // 0.5).
    EXPECT_NEAR(glm::distance(stick->transform().position(), engine::Vec3(0.0f, 2.0f, 0.5f)), 0.0f,
                1e-4f);

    // The roll about x lies in -150..-25 degrees: the stick's forward leans back from up.
    const engine::Vec3 f = stick->transform().forward();
    // Rounding can push a unit vector's component just past 1, where acos returns NaN; the clamp
    // keeps the argument in its domain.
    const float angleFromUp = glm::degrees(std::acos(glm::clamp(f.y, -1.0f, 1.0f)));
    EXPECT_GE(angleFromUp, 180.0f - 150.0f - 0.5f);
    EXPECT_LE(angleFromUp, 90.0f + 65.0f + 0.5f);

    Frames(1);
    // Impulse 2 N·s on 0.5 kg along normalise((0,0,1) + (0,1,0)): 4 m/s at 45 degrees up.
    const engine::Vec3 v = stick->GetComponent<engine::RigidBody>()->velocity();
    EXPECT_NEAR(v.y, 4.0f * std::sqrt(0.5f), 0.05f);
    EXPECT_NEAR(v.z, 4.0f * std::sqrt(0.5f), 0.05f);

    bomb.Action(); // nothing left
    // The one active stick is the first throw: with the count at 0, Action() must not take another
    // from the pool.
    EXPECT_EQ(bombs.actives.size(), 1u);
    EXPECT_EQ(game::RunStats::Current().dynamiteThrown, 1);
}

// The second case separates the rule from plain normalising: a look of length 1e-6 scaled up to
// (0, 0, 1) would give about (0, 0.89, 0.45) with the offset of 2, not straight up. In the third,
// look and offset cancel, and the result must be the zero vector.
TEST(ThrowDirection, ShortLookDirectionsCountAsNone) {
    struct Case {
        engine::Vec3 dir, offset, expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {{0.0f, 0.0f, 1e-6f}, {0.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}},
    };
    game::BombAction action;
    for (const Case& c : cases) {
        action.m_throwDirOffset = c.offset;
        const engine::Vec3 d = action.ThrowDirection(c.dir);
        // Comparing by distance also covers the zero vector, and a NaN result fails the check.
        EXPECT_NEAR(glm::distance(d, c.expected), 0.0f, 1e-5f);
    }
}

} // namespace
