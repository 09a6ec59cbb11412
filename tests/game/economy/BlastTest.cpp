// The dynamite stick on a small terrain: fuse, hole, what the blast reaches and hurts, and
// a refused blast that must not leave the stick behind.
#include "EconomyFixture.h"
#include "engine/core/EngineSystem.h"
#include "engine/jobs/JobPool.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/terrain/Terrain.h"
#include "game/economy/BombScript.h"
#include "game/ores/IActivatable.h"
#include "game/player/HealthScript.h"
#include "game/util/ObjectPool.h"
#include "game/util/Pool.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs sticks of dynamite against a real terrain whose digging is done by a job pool. This system
// takes over finished terrain work at the start of each frame. A stick is taken from the pool by
// Light, burns its fuse, asks the terrain for a hole and goes back to the pool, whether the blast
// was carried out or refused. RunFuse waits for all of that before a test looks at the result.
class TerrainTick final : public engine::EngineSystem {
public:
    engine::terrain::Terrain* terrain = nullptr;
    void OnFrameStart() override {
        if (terrain != nullptr) {
            terrain->ProcessFinished();
        }
    }
};

// Counts plain and forced activation apart, because the blast is expected to use the forced one.
class BuriedThing : public engine::Behaviour, public game::IActivatable {
public:
    void Activate() override { ++activations; }
    void ForceActivate() override { ++forced; }
    int activations = 0;
    int forced = 0;
};

class BlastTest : public economytest::EconomyFixture {
protected:
    BlastTest() {
        engine::terrain::TerrainSettings s;
        s.m_voxelSize = 0.5f;
        s.m_chunkVoxels = 16;
        s.m_worldMin = {-16.0f, -16.0f, -16.0f};
        s.m_worldMax = {16.0f, 8.0f, 16.0f};
        s.m_digMin = {-16.0f, -14.0f, -16.0f};
        s.m_digMax = {16.0f, 8.0f, 16.0f};
        // No relief, so the ground is flat and the distances in the tests hold.
        s.m_reliefAmplitude = 0.0f;
        auto created =
            engine::terrain::Terrain::Create(s, jobs, engine::terrain::TerrainSinks{}, nullptr);
        // A constructor cannot use the ASSERT macros, which return from the function, so this one
        // records the failure and goes on.
        EXPECT_TRUE(created.m_terrain) << created.m_error;
        terrain = std::move(created.m_terrain);
        terrain->ProcessFinished();
        // The first build of the terrain is finished here, before the tick joins the runtime, so
        // no test starts on half-built ground.
        EXPECT_TRUE(terrain->ProcessUntilIdle());
        tick.terrain = terrain.get();
        runtime.AddSystem(tick);

        // The pooler must exist before the pool, since the recipe below copies its address into
        // each stick.
        pooler = &Make("pooler").AddComponent<game::ObjectPool>();
        bombs = game::Pool(
            engine::Prefab{"stick",
                           [this](engine::GameObject& o) {
                               o.AddComponent<engine::SphereCollider>(0.1f);
                               // Without gravity the stick stays where Light puts it, so the
                               // distances to the blast stay exact while the fuse burns.
                               o.AddComponent<engine::RigidBody>(
                                   engine::RigidBodySettings{.mass = 0.4f, .useGravity = false});
                               auto& b = o.AddComponent<game::BombScript>();
                               b.m_duration = 1.0f;
                               b.m_terrain = terrain.get();
                               b.m_pooler = pooler;
                           }},
            1);
        // The pool is made with a single stick, so taking one again after it came back gives the
        // same object.
        pooler->pools = {&bombs};
        Frames(1);
    }
    // The order matters: the tick lets go of the terrain, then the sticks that point at it are
    // destroyed, and the terrain itself goes last. The job pool is declared before the terrain and
    // so outlives it.
    ~BlastTest() override {
        runtime.RemoveSystem(tick);
        tick.terrain = nullptr;
        scene->DestroyAll();
        terrain.reset();
    }

    engine::GameObject& Light(const engine::Vec3& at) {
        engine::GameObject& stick = pooler->Get(bombs);
        // Placed first and activated after, because activation is what starts the fuse.
        stick.transform().SetPosition(at);
        stick.SetActive(true);
        return stick;
    }
    game::HealthScript& Holder(const std::string& name, const engine::Vec3& at) {
        engine::GameObject& o = Make(name, at);
        o.AddComponent<engine::CapsuleCollider>(0.4f, 1.8f);
        auto& h = o.AddComponent<game::HealthScript>();
        h.m_maxValue = 100.0f;
        h.m_currentValue = 100.0f;
        return h;
    }
    // Through the fuse (1 s + 0.5 s), then until the terrain has carved the hole.
    void RunFuse() {
        // 1.6 s is a little more than the whole fuse of 1.5 s. The two frames at the end let the
        // stick act on the finished hole and return to its pool.
        Seconds(1.6);
        ASSERT_TRUE(terrain->ProcessUntilIdle());
        Frames(2);
    }

    engine::jobs::JobPool jobs{engine::jobs::JobPoolSettings{.m_workerCount = 2}};
    std::unique_ptr<engine::terrain::Terrain> terrain;
    TerrainTick tick;
    game::ObjectPool* pooler = nullptr;
    game::Pool bombs;
};

TEST_F(BlastTest, TheBlastCarvesAHoleHurtsWhatIsInReachAndFreesBuriedThings) {
    const engine::Vec3 at{0.0f, 0.2f, 0.0f};
    // Shapes whose nearest point is 3.9 m and 4.35 m away: inside and outside 4 + 0.15.
    game::HealthScript& near = Holder("near", {4.3f, 0.2f, 0.0f});
    game::HealthScript& far = Holder("far", {0.0f, 0.2f, 4.75f});
    engine::GameObject& buried = Make("ore", {-2.0f, -1.5f, 0.0f});
    buried.AddComponent<engine::SphereCollider>(0.2f);
    auto& ore = buried.AddComponent<BuriedThing>();
    // The field is negative inside the ground and positive in the open. This point, one metre
    // below the stick, has to start out solid for the check after the blast to mean anything.
    ASSERT_LT(terrain->FieldValue(at + engine::Vec3{0.0f, -1.0f, 0.0f}), 0.0f);

    engine::GameObject& stick = Light(at);
    auto* bomb = stick.GetComponent<game::BombScript>();
    Seconds(1.2); // fuse burning: nothing yet
    EXPECT_EQ(bomb->blastsCompleted(), 0);
    EXPECT_FLOAT_EQ(near.m_currentValue, 100.0f);

    RunFuse();
    EXPECT_EQ(bomb->blastsCompleted(), 1);
    EXPECT_FLOAT_EQ(near.m_currentValue, 100.0f - bomb->m_explosionDamage);
    EXPECT_FLOAT_EQ(far.m_currentValue, 100.0f);
    EXPECT_EQ(ore.forced, 1);
    EXPECT_GT(terrain->FieldValue(at + engine::Vec3{0.0f, -1.0f, 0.0f}), 0.0f); // the hole is open
    EXPECT_FALSE(stick.activeSelf());
    EXPECT_EQ(bombs.deactives.size(), 1u);
    // A returned stick must have a body that forces can move again, or the next throw would leave
    // it hanging.
    EXPECT_FALSE(stick.GetComponent<engine::RigidBody>()->isKinematic());
}

TEST_F(BlastTest, ARefusedBlastSendsTheStickBackWithoutHurtingAnyone) {
    // Its capsule is 0.6 m from the stick, well inside the reach, so nothing but the refusal can
    // spare it.
    game::HealthScript& near = Holder("near", {1.0f, 0.2f, 0.0f});
    engine::GameObject& stick = Light({0.0f, 0.2f, 0.0f});
    auto* bomb = stick.GetComponent<game::BombScript>();
    bomb->opacity = 150.0f; // outside 0..100: the terrain refuses the request
    RunFuse();
    EXPECT_EQ(bomb->blastsRefused(), 1);
    EXPECT_EQ(bomb->blastsCompleted(), 0);
    EXPECT_FLOAT_EQ(near.m_currentValue, 100.0f);
    EXPECT_FALSE(stick.activeSelf());
    EXPECT_EQ(bombs.actives.size(), 0u);
    EXPECT_EQ(bombs.deactives.size(), 1u);

    // The returned stick is as good as new: taken again, it runs its whole fuse.
    bomb->opacity = 50.0f;
    engine::GameObject& again = Light({0.0f, 0.2f, 0.0f});
    // The same object comes back, so its blast counters carry on from the first try.
    ASSERT_EQ(&again, &stick);
    RunFuse();
    EXPECT_EQ(bomb->blastsCompleted(), 1);
    EXPECT_FLOAT_EQ(near.m_currentValue, 100.0f - bomb->m_explosionDamage);
}

TEST_F(BlastTest, ReactivatingAStickRestartsItsFuse) {
    engine::GameObject& stick = Light({0.0f, 0.2f, 0.0f});
    auto* bomb = stick.GetComponent<game::BombScript>();
    Seconds(0.8);
    stick.SetActive(false);
    stick.SetActive(true);
    // Without the restart the 1.5 s fuse would have run out 0.7 s after the stick was switched on
    // again, and the count below would be 1.
    Seconds(1.2); // 2 s since the first lighting, 1.2 s since the second
    ASSERT_TRUE(terrain->ProcessUntilIdle());
    Frames(1);
    EXPECT_EQ(bomb->blastsCompleted(), 0);
    RunFuse();
    EXPECT_EQ(bomb->blastsCompleted(), 1);
}

} // namespace
