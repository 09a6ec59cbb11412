// Ores in real diggable ground: the terrain's chunk colliders are what the sensing volume
// meets, and its field is what the ground probe reads. A dig that cuts into an ore engages
// it, one that clears it all round throws it out, and the thrown ore can be picked up; last,
// the whole road through a dig tool: its dig frees ores and its pick-up ray bags them.
#include "OreSceneFixture.h"
#include "engine/jobs/JobPool.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TerrainColliderSink.h"
#include "engine/terrain/Terrain.h"
#include "game/digging/DigToolBase.h"
#include "game/digging/DigToolInfo.h"
#include "game/model/PrefData.h"
#include "game/ores/TerrainGroundProbe.h"

namespace ores_test {
namespace {

namespace terrain = engine::terrain;
using engine::Vec3;

class DigFreeTest : public OreSceneFixture {
protected:
    DigFreeTest() {
        terrain::TerrainSettings s;
        s.m_voxelSize = 0.25f;
        s.m_chunkVoxels = 16;
        s.m_worldMin = {-4.0f, -12.0f, -4.0f};
        s.m_worldMax = {12.0f, 4.0f, 12.0f};
        s.m_digMin = s.m_worldMin;
        s.m_digMax = s.m_worldMax;
        s.m_reliefAmplitude = 0.0f;
        engine::GameObject& root = scene->CreateObject("Terrain");
        sink = std::make_unique<engine::TerrainColliderSink>(
            root.transform(), engine::LayerMask::NameToLayer("Ground"));
        auto created = terrain::Terrain::Create(s, pool, {nullptr, sink.get()}, nullptr);
        EXPECT_TRUE(created.m_terrain) << created.m_error;
        field = std::move(created.m_terrain);
        field->ProcessFinished();
        EXPECT_TRUE(field->ProcessUntilIdle());
        root.AddComponent<game::TerrainGroundProbe>(*field);
        Steps(1);
        generator->UnlockChunkAtChunkPos({0, 0, 0});
        copper = ActiveOres().at(0); // at (1, -2, 1)
        Steps(1);
    }
    ~DigFreeTest() override {
        scene->DestroyAll();
        field.reset();
    }

    // A full-strength sphere dig, then the ore release the tools run when it is done.
    void DigAt(const Vec3& at, float size) {
        terrain::DigRequest r;
        r.m_position = at;
        r.m_brush = terrain::Brush::SPHERE;
        r.m_action = terrain::DigAction::DIG;
        r.m_opacity = 100.0f;
        r.m_size = size;
        ASSERT_TRUE(field->Dig(std::move(r)));
        ASSERT_TRUE(field->ProcessUntilIdle());
        Steps(1);
        copper->Activate();
        Seconds(0.3);
    }

    engine::jobs::JobPool pool{{.m_workerCount = 2}};
    std::unique_ptr<engine::TerrainColliderSink> sink;
    std::unique_ptr<terrain::Terrain> field;
    game::TestOre* copper = nullptr;
};

TEST_F(DigFreeTest, DeepInUntouchedGroundADigCheckChangesNothing) {
    copper->Activate();
    Seconds(0.3);
    EXPECT_FALSE(copper->m_engaged);
    EXPECT_FALSE(copper->m_launched);
}

TEST_F(DigFreeTest, ADigCuttingIntoTheOreEngagesItAndTheNextOneFreesIt) {
    DigAt({1.0f, -2.0f, 2.1f}, 1.0f);
    EXPECT_TRUE(copper->m_engaged);
    EXPECT_FALSE(copper->m_launched);

    DigAt({1.0f, -2.0f, 1.2f}, 1.6f);
    EXPECT_TRUE(copper->m_launched);
}

TEST_F(DigFreeTest, AnOreADigSwallowedWholePopsOutLandsAndCanBePickedUp) {
    DigAt({1.0f, -2.0f, 1.0f}, 1.6f);
    ASSERT_TRUE(copper->m_launched);
    Seconds(0.1);
    EXPECT_GT(copper->transform().position().y, -2.0f);

    // It comes to rest on the floor of the hole, not below it.
    Seconds(3.0);
    const float y = copper->transform().position().y;
    EXPECT_LT(y, -2.0f);
    EXPECT_GT(y, -3.7f);
    EXPECT_LT(std::abs(copper->m_rb->velocity().y), 0.5f);

    copper->Collect();
    EXPECT_EQ(game::PrefData::GetUserOre(1), 1);
    EXPECT_EQ(Status({0, 0, 0}), "100");
}

// The tools' shared dig and pick-up, without a swing: one dig or one pick-up per call.
class BareTool : public game::DigToolBase {
public:
    void PerformDigMobile() override { Dig(); }
    bool AttemptDig() override { return Dig(); }
    void SetToolSpeed(float) override {}
    [[nodiscard]] float GetToolSpeed() const override { return 1.0f; }
};

TEST_F(DigFreeTest, AShovelDigFreesTheOresItReachesAndThePickUpRayBagsThem) {
    game::DigLayers layers;
    layers.pickable = engine::LayerMask::Of(engine::LayerMask::NameToLayer("Collectable"));
    layers.ground = engine::LayerMask::Of(engine::LayerMask::NameToLayer("Ground"));
    layers.item = engine::LayerMask::Of(engine::LayerMask::NameToLayer("Ore"));
    engine::GameObject& rig = scene->CreateObject("ToolRig");
    rig.AddComponent<game::DigToolInfo>(layers, nullptr, field.get());
    engine::GameObject& hand = scene->CreateObject("Shovel");
    hand.transform().SetPosition({1.0f, 1.5f, 1.0f});
    hand.transform().SetEulerAngles({90.0f, 0.0f, 0.0f}); // straight down
    auto& tool = hand.AddComponent<BareTool>();
    tool.m_toolInfo = rig.GetComponent<game::DigToolInfo>();
    Steps(1);

    // The shipped shovel's scoop at the surface reaches the copper 2 m below.
    ASSERT_TRUE(tool.Dig());
    ASSERT_TRUE(field->ProcessUntilIdle()); // the terrain's callback activates the ores
    Seconds(0.3);
    ASSERT_TRUE(copper->m_launched);
    Seconds(3.0); // up, and back down onto the floor of the hole

    // Down in the hole, aiming at it: the next dig attempt's pick-up ray takes it.
    const Vec3 at = copper->transform().position();
    hand.transform().SetPosition(at + Vec3(0.0f, 1.2f, -0.6f));
    hand.transform().SetRotation(engine::math::LookRotation(at - hand.transform().position()));
    engine::Physics::SyncTransforms();
    tool.AttemptPickup();
    EXPECT_EQ(game::PrefData::GetUserOre(1), 1);
    EXPECT_FALSE(copper->gameObject().activeSelf());
    EXPECT_EQ(Status({0, 0, 0}).front(), '1');
    EXPECT_EQ(game::RunStats::Current().oresCollected, 1);
    EXPECT_GE(game::RunStats::Current().oresLoose, 1);
}

} // namespace
} // namespace ores_test
