// What one dig does, against the real terrain and physics: the dig ray and its RANGE bonus,
// blocking surfaces, the request it sends, the ore query and the first-dig marker.
#include "game/digging/DigToolBase.h"

#include "DigFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/model/PrefData.h"
#include "game/model/PrefKeys.h"
#include "game/ores/IActivatable.h"
#include "game/ores/ICollectable.h"
#include "game/ores/OreChunkMath.h"
#include "game/ores/OreGenerator.h"
#include "game/player/EnergyScript.h"
#include "game/state/GameManager.h"

#include <vector>

namespace diggingtest {
namespace {

using engine::Vec3;

// The base with its dig attempt reduced to one dig, recording its effect calls.
class ProbeTool : public game::DigToolBase {
public:
    using DigToolBase::DigToolBase;
    void PerformDigMobile() override { AttemptDig(); }
    bool AttemptDig() override { return Dig(); }
    void PlayEffect(const engine::RaycastHit& hit) override { effects.push_back(hit.point); }
    void SetToolSpeed(float s) override { speed = s; }
    [[nodiscard]] float GetToolSpeed() const override { return speed; }

    std::vector<Vec3> effects;
    float speed = 1.0f;
};

// A buried ore as the dig sees it: counts its activations.
class ProbeOre : public engine::Component, public game::IActivatable {
public:
    void Activate() override { ++activations; }
    void ForceActivate() override { ++activations; }
    int activations = 0;
};

// A loose find as the pickup ray sees it: counts its collections.
class ProbeFind : public engine::Component, public game::ICollectable {
public:
    void Collect() override { ++collected; }
    int collected = 0;
};

class DigToolBaseTest : public DigFixture {
protected:
    ProbeTool& Tool(const Vec3& position, const game::DigToolSettings& settings = {},
                    const Vec3& euler = {90.0f, 0.0f, 0.0f}) {
        engine::GameObject& eye = Eye("Tool", position, euler);
        ProbeTool& tool = eye.AddComponent<ProbeTool>(settings);
        tool.m_toolInfo = info;
        Steps(1); // first frame: the ore buffer
        return tool;
    }

    template <typename Probe>
    Probe& Thing(const char* name, const Vec3& at, int layer, float radius = 0.1f) {
        engine::GameObject& o = scene->CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>(radius);
        return o.AddComponent<Probe>();
    }
};

TEST_F(DigToolBaseTest, DigRayReachesItsRangePlusTheRangeBonus) {
    struct Case {
        float height; // of the tool above the flat ground, looking down
        float rangeBonus;
        bool digs;
    };
    const Case cases[] = {
        {2.5f, 0.0f, true},  // within the base range of 3
        {3.5f, 0.0f, false}, // beyond it
        {3.5f, 1.0f, true},  // the bonus reaches it
        {4.2f, 1.0f, false}, // beyond range + bonus
    };
    float x = -12.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " bonus " << c.rangeBonus);
        game::DigToolSettings settings;
        settings.m_digRange = 3.0f;
        ProbeTool& tool = Tool({x, c.height, 0.0f}, settings);
        tool.SetStatDict({{game::StatEnum::RANGE, c.rangeBonus}});
        const Vec3 below{x, -1.0f, 0.0f};
        ASSERT_LT(Field(below), 0.0f);
        const int digsBefore = game::RunStats::Current().digs;

        EXPECT_EQ(tool.Dig(), c.digs);
        Settle();
        EXPECT_EQ(game::RunStats::Current().digs - digsBefore, c.digs ? 1 : 0);
        EXPECT_EQ(tool.effects.size(), c.digs ? 1u : 0u);
        // The scoop is centred half a metre beyond the hit point and opens the ground.
        if (c.digs) {
            EXPECT_GT(Field(below), 0.0f);
        } else {
            EXPECT_LT(Field(below), 0.0f);
        }
        x += 8.0f;
    }
}

TEST_F(DigToolBaseTest, OnlyTheBlockingLayerStopsADigAndGroundBehindItStaysWhole) {
    struct Case {
        const char* layer;
        bool digs;
    };
    const Case cases[] = {{"Blocking", false}, {"Default", true}};
    float x = -8.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // A slab one metre above the ground, right in the ray's way.
        Box("Slab", {x, 1.0f, 0.0f}, {2.0f, 0.2f, 2.0f}, engine::LayerMask::NameToLayer(c.layer));
        ProbeTool& tool = Tool({x, 2.5f, 0.0f});
        const int refusedBefore = game::RunStats::Current().digsRefused;

        EXPECT_EQ(tool.Dig(), c.digs);
        Settle();
        // The Default layer is not in the dig mask: the ray passes it and digs the ground.
        EXPECT_EQ(Field({x, -1.0f, 0.0f}) > 0.0f, c.digs);
        EXPECT_EQ(game::RunStats::Current().digsRefused - refusedBefore, c.digs ? 0 : 1);
        EXPECT_EQ(tool.effects.empty(), !c.digs);
        x += 12.0f;
    }
}

TEST_F(DigToolBaseTest, RequestCarriesTheToolsValuesWithTheSizeBonus) {
    game::DigToolSettings settings;
    settings.m_size = 4.0f;
    settings.m_opacity = 30.0f;
    settings.m_textureIndex = 2;
    settings.m_digOffset = 0.75f;
    ProbeTool& tool = Tool({0.0f, 2.0f, 0.0f}, settings, {0.0f, 90.0f, 0.0f}); // facing +x
    tool.SetStatDict({{game::StatEnum::SIZE, 2.0f}});

    const engine::terrain::DigRequest r = tool.MakeDigRequest({1.0f, 2.0f, 3.0f});
    EXPECT_NEAR(r.m_position.x, 1.75f, 1e-5f); // offset along the tool's forward
    EXPECT_NEAR(r.m_position.y, 2.0f, 1e-5f);
    EXPECT_NEAR(r.m_position.z, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(r.m_size, 6.0f);
    EXPECT_FLOAT_EQ(r.m_opacity, 30.0f);
    EXPECT_EQ(r.m_textureIndex, 2);
    EXPECT_EQ(r.m_brush, engine::terrain::Brush::ROUNDED_CUBE);
    EXPECT_EQ(r.m_action, engine::terrain::DigAction::DIG);
    EXPECT_FLOAT_EQ(r.m_stalagmiteHeight, 8.0f);
    EXPECT_FALSE(r.m_upsideDown);
    EXPECT_FALSE(r.m_opacityIsTarget);
}

TEST_F(DigToolBaseTest, SizeBonusWidensTheScoopInTheGround) {
    // Two digs, one with a SIZE bonus of 2; 4.8 m to the side of each dig centre only the
    // wider brush reaches.
    const Vec3 plain{-8.0f, 2.0f, -8.0f};
    const Vec3 wide{8.0f, 2.0f, 8.0f};
    ProbeTool& a = Tool(plain);
    ProbeTool& b = Tool(wide);
    b.SetStatDict({{game::StatEnum::SIZE, 2.0f}});
    ASSERT_TRUE(a.Dig());
    ASSERT_TRUE(b.Dig());
    Settle();
    const Vec3 side{4.8f, -2.5f, 0.0f};
    EXPECT_LT(Field(Vec3(plain.x, 0.0f, plain.z) + side), 0.0f);
    EXPECT_GT(Field(Vec3(wide.x, 0.0f, wide.z) + side), 0.0f);
}

TEST_F(DigToolBaseTest, OreQueryReachesTheBrushRadiusPlusAMargin) {
    ProbeTool& tool = Tool({0.0f, 6.0f, 0.0f});
    tool.SetStatDict({{game::StatEnum::SIZE, 2.0f}}); // 4 + 2 + 0.35 = 6.35 m
    const Vec3 centre{0.0f, -4.0f, 0.0f};
    struct Case {
        float distance; // of the ore's surface from the centre
        int layer;
        bool found;
    };
    const Case cases[] = {
        {6.3f, ORE, true},
        {6.4f, ORE, false},
        {1.0f, COLLECTABLE, false}, // only the item layer counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " layer " << c.layer);
        engine::GameObject& ore = scene->CreateObject("Ore");
        ore.layer = c.layer;
        ore.transform().SetPosition(centre + Vec3(c.distance + 0.05f, 0.0f, 0.0f));
        ore.AddComponent<engine::SphereCollider>(0.05f);
        engine::Physics::SyncTransforms();
        EXPECT_EQ(tool.CheckEngageOverlapAtPos(centre), c.found);
        EXPECT_EQ(tool.m_results[0] != nullptr, c.found);
        ore.SetActive(false);
        std::fill(tool.m_results.begin(), tool.m_results.end(), nullptr);
    }
}

TEST_F(DigToolBaseTest, OreQueryFillsAtMostItsTwentyEntries) {
    ProbeTool& tool = Tool({0.0f, 6.0f, 0.0f});
    const Vec3 centre{0.0f, -4.0f, 0.0f};
    for (int i = 0; i < 25; ++i) {
        engine::GameObject& ore = scene->CreateObject("Ore");
        ore.layer = ORE;
        ore.transform().SetPosition(centre + Vec3(0.3f * static_cast<float>(i % 5) - 0.6f, 0.0f,
                                                  0.3f * static_cast<float>(i / 5) - 0.6f));
        ore.AddComponent<engine::SphereCollider>(0.1f);
    }
    engine::Physics::SyncTransforms();
    ASSERT_EQ(tool.m_results.size(), 20u);
    EXPECT_TRUE(tool.CheckEngageOverlapAtPos(centre));
    EXPECT_EQ(std::count(tool.m_results.begin(), tool.m_results.end(), nullptr), 0);
    EXPECT_EQ(tool.m_results.size(), 20u);
}

TEST_F(DigToolBaseTest, DiggingTheFirstDigMarkerHidesItForGood) {
    engine::GameObject& marker = Box("Marker", {0.0f, 0.05f, 0.0f}, {2.0f, 0.1f, 2.0f}, GROUND);
    marker.tag = game::DigToolBase::FIRST_DIG_TAG;
    engine::GameObject& plainSlab = Box("Slab", {8.0f, 0.05f, 0.0f}, {2.0f, 0.1f, 2.0f}, GROUND);
    ProbeTool& onMarker = Tool({0.0f, 2.0f, 0.0f});
    ProbeTool& onSlab = Tool({8.0f, 2.0f, 0.0f});
    ASSERT_FALSE(game::PrefData::GetBool(game::PrefKeys::FIRST_DIG_MARKER, false));

    ASSERT_TRUE(onSlab.Dig());
    EXPECT_TRUE(plainSlab.activeSelf());
    EXPECT_FALSE(game::PrefData::GetBool(game::PrefKeys::FIRST_DIG_MARKER, false));

    ASSERT_TRUE(onMarker.Dig());
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt(game::PrefKeys::FIRST_DIG_MARKER, 0), 1);

    // The next start: the level's marker is there again, and the game manager hides it
    // when it is created.
    engine::GameObject& nextMarker = Box("Marker", {0.0f, 0.05f, 0.0f}, {2.0f, 0.1f, 2.0f}, GROUND);
    nextMarker.tag = game::DigToolBase::FIRST_DIG_TAG;
    engine::GameObject& managerObject = scene->CreateObject("GameManager");
    managerObject.SetActive(false);
    managerObject.AddComponent<game::GameManager>().m_x = &nextMarker;
    managerObject.SetActive(true);
    EXPECT_FALSE(nextMarker.activeSelf());
}

TEST_F(DigToolBaseTest, StatBonusesOverwriteListedStatsAndResetToZero) {
    ProbeTool& tool = Tool({0.0f, 2.0f, 0.0f});
    tool.SetStatDict({{game::StatEnum::SIZE, 2.0f}, {game::StatEnum::RANGE, 1.0f}});
    tool.SetStatDict({{game::StatEnum::SIZE, 3.0f}});
    EXPECT_FLOAT_EQ(tool.Bonus(game::StatEnum::SIZE), 3.0f);
    EXPECT_FLOAT_EQ(tool.Bonus(game::StatEnum::RANGE), 1.0f); // not listed: kept
    tool.ResetStat();
    for (game::StatEnum s : game::ALL_STATS) {
        EXPECT_FLOAT_EQ(tool.Bonus(s), 0.0f) << game::StatName(s);
    }

    tool.m_size = 5.0f;
    tool.m_digAnimationSpeed = 1.5f;
    tool.m_energyConsumption = 0.7f;
    tool.m_digRange = 3.5f;
    const game::StatDict& original = tool.GetOriginalStatDict();
    EXPECT_FLOAT_EQ(original.at(game::StatEnum::SIZE), 5.0f);
    EXPECT_FLOAT_EQ(original.at(game::StatEnum::SPEED), 1.5f);
    EXPECT_FLOAT_EQ(original.at(game::StatEnum::ENERGY), 0.7f);
    EXPECT_FLOAT_EQ(original.at(game::StatEnum::RANGE), 3.5f);
}

TEST_F(DigToolBaseTest, OresAroundTheDigWakeWhenTheTerrainReportsTheDigDone) {
    ProbeTool& tool = Tool({0.0f, 2.0f, 0.0f});
    // The dig centre is half a metre below the surface; brush 4 m, query 4.1 m.
    ProbeOre& near = Thing<ProbeOre>("Near", {1.0f, -2.0f, 0.5f}, ORE);
    ProbeOre& far = Thing<ProbeOre>("Far", {0.0f, -5.0f, 0.0f}, ORE); // 4.5 m below the centre
    ProbeOre& loose = Thing<ProbeOre>("Loose", {0.5f, -1.0f, 0.0f}, COLLECTABLE);
    Steps(1);

    ASSERT_TRUE(tool.Dig());
    EXPECT_EQ(near.activations, 0); // not before the ground has changed
    Settle();
    EXPECT_EQ(near.activations, 1);
    EXPECT_EQ(far.activations, 0);
    EXPECT_EQ(loose.activations, 0); // not on the item layer
}

TEST_F(DigToolBaseTest, OneDigWakesAtMostTwentyOres) {
    ProbeTool& tool = Tool({0.0f, 2.0f, 0.0f});
    std::vector<ProbeOre*> ores;
    for (int i = 0; i < 25; ++i) {
        const Vec3 at{0.4f * static_cast<float>(i % 5) - 0.8f, -1.5f,
                      0.4f * static_cast<float>(i / 5) - 0.8f};
        ores.push_back(&Thing<ProbeOre>("Ore", at, ORE));
    }
    Steps(1);
    ASSERT_TRUE(tool.Dig());
    Settle();
    int woken = 0;
    for (const ProbeOre* ore : ores) {
        EXPECT_LE(ore->activations, 1);
        woken += ore->activations;
    }
    EXPECT_EQ(woken, 20);
}

TEST_F(DigToolBaseTest, PickupRayHasNoRangeBonusAndGroundShieldsWhatLiesBehind) {
    struct Case {
        float distance;   // of the find's near side from the tool, straight ahead
        bool groundFirst; // a ground slab stands between
        bool collected;
    };
    const Case cases[] = {
        {2.5f, false, true},
        {3.5f, false, false}, // the dig ray would reach it with the bonus; the pickup ray does not
        {2.5f, true, false},
    };
    float z = -12.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "distance " << c.distance << " ground first " << c.groundFirst);
        game::DigToolSettings settings;
        settings.m_digRange = 3.0f;
        ProbeTool& tool = Tool({-12.0f, 2.0f, z}, settings, {0.0f, 90.0f, 0.0f}); // facing +x
        tool.SetStatDict({{game::StatEnum::RANGE, 1.0f}});
        ProbeFind& find =
            Thing<ProbeFind>("Find", {-12.0f + c.distance + 0.1f, 2.0f, z}, COLLECTABLE);
        if (c.groundFirst) {
            Box("Wall", {-12.0f + 1.5f, 2.0f, z}, {0.2f, 2.0f, 2.0f}, GROUND);
        }
        Steps(1);
        tool.AttemptPickup();
        EXPECT_EQ(find.collected, c.collected ? 1 : 0);
        z += 6.0f;
    }
}

TEST_F(DigToolBaseTest, EveryDigThatSendsARequestCostsConsumptionPlusTheEnergyBonus) {
    engine::GameObject& battery = scene->CreateObject("Battery");
    auto& energy = battery.AddComponent<game::EnergyScript>();
    energy.m_currentValue = 50.0f;
    info->m_energyScript = &energy;
    game::DigToolSettings settings;
    settings.m_energyConsumption = 1.0f;
    ProbeTool& down = Tool({0.0f, 2.0f, 0.0f}, settings);
    ProbeTool& up = Tool({8.0f, 2.0f, 0.0f}, settings, {-90.0f, 0.0f, 0.0f}); // at the sky

    ASSERT_TRUE(down.Dig());
    EXPECT_FLOAT_EQ(energy.m_currentValue, 49.0f);
    down.SetStatDict({{game::StatEnum::ENERGY, -0.5f}});
    ASSERT_TRUE(down.Dig());
    EXPECT_FLOAT_EQ(energy.m_currentValue, 48.5f);
    ASSERT_FALSE(up.Dig()); // a miss costs nothing
    EXPECT_FLOAT_EQ(energy.m_currentValue, 48.5f);
}

TEST_F(DigToolBaseTest, ARequestTheTerrainRefusesIsNoDigAndCostsNothing) {
    engine::GameObject& battery = scene->CreateObject("Battery");
    auto& energy = battery.AddComponent<game::EnergyScript>();
    energy.m_currentValue = 50.0f;
    info->m_energyScript = &energy;
    game::DigToolSettings settings;
    settings.m_energyConsumption = 1.0f;
    settings.m_opacity = 150.0f; // outside 0..100: the terrain refuses the request
    ProbeTool& tool = Tool({0.0f, 2.0f, 0.0f}, settings);
    const float before = Field({0.0f, -0.6f, 0.0f});

    EXPECT_FALSE(tool.Dig());
    EXPECT_FLOAT_EQ(energy.m_currentValue, 50.0f);
    EXPECT_EQ(game::RunStats::Current().digs, 0);
    EXPECT_EQ(game::RunStats::Current().digsRefused, 1);
    ASSERT_TRUE(terrain->ProcessUntilIdle());
    EXPECT_FLOAT_EQ(Field({0.0f, -0.6f, 0.0f}), before);

    // The same tool with a request the terrain takes: a dig, charged.
    tool.m_opacity = 50.0f;
    EXPECT_TRUE(tool.Dig());
    EXPECT_FLOAT_EQ(energy.m_currentValue, 49.0f);
    EXPECT_EQ(game::RunStats::Current().digs, 1);
}

TEST_F(DigToolBaseTest, DigUnlocksTheOreChunkAtTheHitPoint) {
    engine::GameObject& ores = scene->CreateObject("Ores");
    auto& generator = ores.AddComponent<game::OreGenerator>();
    // The chunk was unlocked in an earlier game (its status string exists), so unlocking it
    // needs no ore map; the generator then counts it as handled.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({3.0f, 2.0f, 4.0f}, {0.0f, -1.0f, 0.0f}, 5.0f,
                                         engine::LayerMask::Of(GROUND), hit));
    const engine::IVec3 chunk = generator.GetChunkAtPos(hit.point);
    engine::Prefs::SetString(game::OreChunkMath::ChunkStatusKey(chunk), "0");
    ProbeTool& tool = Tool({3.0f, 2.0f, 4.0f});
    ASSERT_FALSE(generator.IsHandled(chunk));
    ASSERT_TRUE(tool.Dig());
    EXPECT_TRUE(generator.IsHandled(chunk));
}

} // namespace
} // namespace diggingtest
