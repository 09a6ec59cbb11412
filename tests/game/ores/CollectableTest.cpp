// Ores in the ground: the timed ground check with its sensing volume, becoming engaged,
// being thrown loose once dug free, and the reset when an ore comes back out of the pool.
#include "OreSceneFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

#include <array>

namespace ores_test {
namespace {

using engine::Vec3;

class CollectableTest : public OreSceneFixture {
protected:
    CollectableTest() {
        Steps(1);
        generator->UnlockChunkAtChunkPos({0, 0, 0});
        ore = ActiveOres().at(0); // the copper at (1, -2, 1)
        sense = ore->m_triggerCollider;
        Steps(1);
    }
    // A flat piece of ground on the ground layer, `half` metres each way around `centre`.
    engine::MeshCollider& Ground(const engine::Vec3& centre, float half = 1.0f) {
        auto mesh = std::make_shared<engine::CollisionMesh>();
        mesh->vertices = {{centre.x - half, centre.y, centre.z - half},
                          {centre.x + half, centre.y, centre.z - half},
                          {centre.x - half, centre.y, centre.z + half},
                          {centre.x + half, centre.y, centre.z + half}};
        mesh->indices = {0, 2, 1, 1, 2, 3};
        engine::GameObject& g = scene->CreateObject("ground");
        g.layer = engine::LayerMask::NameToLayer("Ground");
        return g.AddComponent<engine::MeshCollider>(mesh);
    }

    // A dug surface passing through the ore's centre.
    engine::MeshCollider& Surface() { return Ground(ore->transform().position()); }

    // What the dig tools' overlap query (item layer) and the pick-up query (pick-up layer)
    // find around the ore, as "item", "pickup" or "".
    std::string FoundAs(const game::TestOre& o) {
        engine::Physics::SyncTransforms();
        std::array<engine::Collider*, 8> hits{};
        std::string out;
        for (const char* layer : {"Ore", "Collectable"}) {
            const int n = engine::Physics::OverlapSphere(
                o.transform().position(), 0.05f,
                engine::LayerMask::Of(engine::LayerMask::NameToLayer(layer)), hits);
            for (int i = 0; i < n; ++i) {
                if (&hits[static_cast<std::size_t>(i)]->gameObject() == &o.gameObject()) {
                    out += std::string(out.empty() ? "" : "+") + layer;
                    break;
                }
            }
        }
        return out;
    }

    game::TestOre* ore = nullptr;
    engine::Collider* sense = nullptr;
};

TEST_F(CollectableTest, CheckInUntouchedGroundChangesNothingAndSensesOnlyWhileItRuns) {
    EXPECT_FALSE(sense->enabled());
    ore->Activate();
    EXPECT_TRUE(sense->enabled());
    Seconds(0.1);
    EXPECT_TRUE(ore->isChecking());
    Seconds(0.14);
    EXPECT_FALSE(ore->isChecking());
    EXPECT_FALSE(sense->enabled());
    EXPECT_FALSE(ore->m_engaged);
    EXPECT_FALSE(ore->m_launched);
    EXPECT_TRUE(ore->m_rb->isKinematic());
}

TEST_F(CollectableTest, TheDugSurfaceEngagesItAndClearingItAllRoundLaunchesIt) {
    engine::MeshCollider& surface = Surface();
    ore->Activate();
    Seconds(0.3);
    EXPECT_TRUE(ore->m_engaged);
    EXPECT_FALSE(ore->m_launched);

    // Still touching on the next dig: stays engaged, stays put.
    ore->Activate();
    Seconds(0.3);
    EXPECT_TRUE(ore->m_engaged);
    EXPECT_FALSE(ore->m_launched);
    EXPECT_TRUE(ore->m_rb->isKinematic());

    surface.gameObject().SetActive(false); // dug away
    ore->Activate();
    Seconds(0.22);
    EXPECT_TRUE(ore->m_launched);
    EXPECT_FALSE(ore->m_rb->isKinematic());
    EXPECT_EQ(ore->gameObject().layer, engine::LayerMask::NameToLayer("Collectable"));
    EXPECT_FALSE(sense->enabled());
    EXPECT_GT(ore->m_rb->velocity().y, 1.0f);
    EXPECT_EQ(game::RunStats::Current().oresLoose, 1);

    // A loose ore ignores further digs.
    ore->Activate();
    EXPECT_FALSE(ore->isChecking());
}

TEST_F(CollectableTest, BuriedOresHaveNoMovingBodyAndAreFoundOnlyOnTheItemLayer) {
    EXPECT_EQ(world.bodyCount(), 0) << "buried ores cost the physics step nothing";
    EXPECT_EQ(FoundAs(*ore), "Ore");

    ore->ForceLaunch();
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_EQ(FoundAs(*ore), "Collectable");

    // Picked up, back in the pool, and spawned again for another chunk: buried again.
    ore->Collect();
    Steps(1);
    ASSERT_FALSE(ore->gameObject().activeSelf());
    generator->UnlockChunkAtChunkPos({7, 0, 0});
    Steps(1);
    game::TestOre* again = ActiveOres().back();
    ASSERT_EQ(again, ore) << "the pool hands the same clone out again";
    EXPECT_EQ(again->transform().position(), Vec3(10.5f, -5.0f, 3.5f));
    EXPECT_EQ(FoundAs(*again), "Ore");
    EXPECT_EQ(world.bodyCount(), 0);
}

TEST_F(CollectableTest, TwoDigsWithinTheCheckStartOneCheck) {
    engine::MeshCollider& surface = Surface();
    ore->m_engaged = true;
    ore->Activate();
    Seconds(0.1);
    // The ground goes and a second dig comes while the first check still listens: a second
    // check would start afresh, find nothing and throw the ore.
    surface.gameObject().SetActive(false);
    ore->Activate();
    Seconds(0.12);
    EXPECT_FALSE(ore->isChecking()) << "the check ends 0.2 s after the first dig";
    Seconds(0.3);
    EXPECT_FALSE(ore->m_launched);
    EXPECT_TRUE(ore->m_engaged);
}

TEST_F(CollectableTest, GroundOfOtherLayersDoesNotCount) {
    engine::MeshCollider& surface = Surface();
    surface.gameObject().layer = engine::LayerMask::NameToLayer("Default");
    ore->Activate();
    Seconds(0.3);
    EXPECT_FALSE(ore->m_engaged);
}

TEST_F(CollectableTest, BlastEngagesAndThrowsAnOreWithNoGroundAroundEvenALooseOne) {
    ore->ForceActivate();
    Seconds(0.22);
    EXPECT_TRUE(ore->m_launched);

    Seconds(0.5);
    const float before = ore->m_rb->velocity().y;
    ore->ForceActivate();
    Seconds(0.22);
    EXPECT_GT(ore->m_rb->velocity().y, before + 1.0f) << "thrown up again";
}

TEST_F(CollectableTest, ABlastNextToGroundOnlyEngages) {
    Surface();
    ore->ForceActivate();
    Seconds(0.3);
    EXPECT_TRUE(ore->m_engaged);
    EXPECT_FALSE(ore->m_launched);
}

TEST_F(CollectableTest, BackFromThePoolMidCheckItIsOnTheItemLayerAndChecksAgain) {
    ore->ForceLaunch();
    ore->ForceActivate();
    Steps(2);
    ASSERT_TRUE(ore->isChecking());
    ore->Collect();
    pooler->Return(ore->gameObject());
    Steps(2);
    EXPECT_FALSE(sense->enabled());

    ore->gameObject().SetActive(true);
    EXPECT_EQ(ore->gameObject().layer, engine::LayerMask::NameToLayer("Ore"));
    EXPECT_FALSE(ore->isChecking());
    EXPECT_TRUE(ore->m_rb->isKinematic());
    Surface();
    ore->Activate();
    EXPECT_TRUE(ore->isChecking());
    Seconds(0.3);
    EXPECT_TRUE(ore->m_engaged);
}

} // namespace
} // namespace ores_test
