// Ores in real diggable ground: the terrain's chunk colliders are what the sensing volume
// meets, and its field is what the ground probe reads. A dig that cuts into an ore engages
// it, one that clears it all round throws it out, and the thrown ore can be picked up.
#include "OreSceneFixture.h"
#include "engine/jobs/JobPool.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TerrainColliderSink.h"
#include "engine/terrain/Terrain.h"
#include "game/ores/TerrainGroundProbe.h"
#include "game/state/PrefData.h"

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

} // namespace
} // namespace ores_test
