// The ore side of the game scene as the scene builder makes it from the shipped data, and
// the tuning file's checks.
#include "OreSceneFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "game/ores/OreGlint.h"
#include "game/ores/OreSystemBuilder.h"

#include <fstream>
#include <set>
#include <sstream>

namespace ores_test {
namespace {

using game::OreType;

// The raw text lets the error cases change a single field of the real file. A file that cannot be
// opened gives an empty text here, which the search for a case's text then reports.
std::string ShippedTuningText() {
    std::ifstream in(SourceRoot() / "data/tuning/ores.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(OreTuning, TheShippedFileLoadsWithTheGameLayers) {
    std::string error;
    auto layers = engine::PhysicsLayers::LoadFile(
        (SourceRoot() / "data/level/physics_layers.json").string(), error);
    ASSERT_TRUE(layers) << error;
    auto t = game::OreTuning::Load(SourceRoot() / "data/tuning/ores.json", *layers);
    ASSERT_TRUE(t) << t.error();
    EXPECT_EQ(t.value().m_ore.m_itemLayer, layers->Find("Ore"));
    EXPECT_EQ(t.value().m_ore.m_pickupLayer, layers->Find("Collectable"));
    EXPECT_EQ(t.value().m_ore.m_groundLayers, engine::LayerMask::Of(layers->Find("Ground")));
    EXPECT_GT(t.value().m_ore.m_senseRadius, t.value().m_ore.m_radius);
}

// One damaged copy of the tuning text. The from text must match the shipped file to the letter,
// spaces and value included, so tuning a value in ores.json may mean changing its case here too.
struct BadTuning {
    const char* name;
    const char* from;  // replaced in the shipped text...
    const char* to;    // ...by this
    const char* error; // the message must hold this
};

class OreTuningErrors : public ::testing::TestWithParam<BadTuning> {};

TEST_P(OreTuningErrors, NameTheFileAndTheField) {
    const BadTuning& c = GetParam();
    std::string text = ShippedTuningText();
    const std::size_t at = text.find(c.from);
    // Stops a case whose text has left the file; replace would otherwise throw for a position of
    // npos.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    engine::PhysicsLayers layers;
    // The parser looks layers up by name in this table, so Loot and Grund in the cases fail
    // because they are not set here.
    layers.SetName(1, "Ground");
    layers.SetName(3, "Ore");
    layers.SetName(4, "Collectable");
    auto t = game::OreTuning::Parse(text, "ores.json", layers);
    ASSERT_FALSE(t);
    // Searched for as a part of the message, so a case may give only its beginning, as
    // GroundLayerTypo does.
    EXPECT_NE(t.error().find(std::string("ores.json: ") + c.error), std::string::npos) << t.error();
}

// Some fields pass through more than one check. A launchForce of 1e12 breaks the range 0 to 100,
// while 0 lies within it and fails the separate check for more than 0. A radius of 80 is above the
// sense radius too, but the range message is the one expected. SenseInsideOre sets 0.1, which is
// below the shipped radius of 0.18. Missing also removes the comma after the value, so that the
// text stays valid JSON and the error is about the field.
INSTANTIATE_TEST_SUITE_P(
    Cases, OreTuningErrors,
    ::testing::Values(
        BadTuning{"UnknownLayer", "\"pickupLayer\": \"Collectable\"", "\"pickupLayer\": \"Loot\"",
                  "ore.pickupLayer: expected the name of a physics layer, got \"Loot\""},
        BadTuning{"GroundLayerTypo", "[\"Ground\"]", "[\"Grund\"]", "ore.groundLayers[0]"},
        BadTuning{"NoGround", "[\"Ground\"]", "[]",
                  "ore.groundLayers: expected a non-empty array, got []"},
        BadTuning{"SenseInsideOre", "\"senseRadius\": 0.3", "\"senseRadius\": 0.1",
                  "ore.senseRadius: expected more than ore.radius"},
        BadTuning{"SameLayers", "\"pickupLayer\": \"Collectable\"", "\"pickupLayer\": \"Ore\"",
                  "ore.pickupLayer: expected a layer other than ore.itemLayer"},
        BadTuning{"Missing", "\"mass\": 0.5,", "",
                  "ore.mass: expected a number from 0 to 100, but the field is missing"},
        BadTuning{"Misspelt", "\"capacity\"", "\"capacty\"",
                  "bag.capacty: expected one of capacity, got an unknown field"},
        BadTuning{"ZeroBag", "\"capacity\": 10", "\"capacity\": 0",
                  "bag.capacity: expected a whole number of at least 1, got 0"},
        BadTuning{"NegativePool", "\"lamps\": 4", "\"lamps\": -1",
                  "pools.lamps: expected a whole number of at least 0, got -1"},
        BadTuning{"HugeForce", "\"launchForce\": 2.0", "\"launchForce\": 1e12",
                  "ore.launchForce: expected a number from 0 to 100, got 1000000000000.0"},
        BadTuning{"NoForce", "\"launchForce\": 2.0", "\"launchForce\": 0",
                  "ore.launchForce: expected a number above 0, got 0"},
        BadTuning{"HugeOre", "\"size\": 0.4", "\"size\": 1e12",
                  "ore.size: expected a number from 0 to 5, got 1000000000000.0"},
        BadTuning{"HeavyOre", "\"mass\": 0.5", "\"mass\": 5000",
                  "ore.mass: expected a number from 0 to 100, got 5000"},
        BadTuning{"WideOre", "\"radius\": 0.18", "\"radius\": 80",
                  "ore.radius: expected a number from 0 to 5, got 80"},
        BadTuning{"NoVariants", "\"meshVariants\": 3", "\"meshVariants\": 0",
                  "look.meshVariants: expected a whole number of at least 1, got 0"}),
    [](const auto& p) { return std::string(p.param.name); });

// The builder over the shipped ore data, in the test scene instead of the fixture's objects.
class OreSystemBuilderTest : public OreSceneFixture {
protected:
    // After this constructor the fixture's pooler, generator and bag point at destroyed objects,
    // so the tests here go through system, and ActiveOres(), which reads pooler, is not for them.
    OreSystemBuilderTest() {
        // The fixture's own ore objects step aside for the built ones.
        engine::Destroy(pooler->gameObject());
        engine::Destroy(generator->gameObject());
        engine::Destroy(bag->gameObject());
        Steps(1);
        auto loaded = game::OreGameData::Load(game::OreAssetPaths::UnderRoot(SourceRoot()));
        EXPECT_TRUE(loaded) << loaded.error();
        data = std::make_unique<game::OreGameData>(std::move(loaded.value()));
        // The base constructor made the shipped layer table active, so the tuning's layer numbers
        // agree with it.
        auto t = game::OreTuning::Parse(ShippedTuningText(), "ores.json",
                                        engine::PhysicsLayers::Active());
        EXPECT_TRUE(t) << t.error();
        tuning = t.value();
        system = game::BuildOreSystem(*scene, tuning, *data, nullptr);
        Steps(1);
    }
    std::unique_ptr<game::OreGameData> data;
    game::OreTuning tuning;
    game::OreSystem system;
};

TEST_F(OreSystemBuilderTest, PreparesThePoolsAndRegistersTheSingleInstances) {
    EXPECT_EQ(game::OrePooler::Instance, system.m_pooler);
    EXPECT_EQ(game::OreGenerator::Instance, system.m_generator);
    EXPECT_EQ(game::Inventory::Instance, system.m_bag);
    EXPECT_EQ(system.m_pooler->m_ores.deactives.size(), std::size_t(tuning.m_pools.m_ores));
    EXPECT_EQ(system.m_pooler->m_lamps.deactives.size(), std::size_t(tuning.m_pools.m_lamps));
    EXPECT_EQ(system.m_pooler->m_bombs.deactives.size(), std::size_t(tuning.m_pools.m_bombs));
    EXPECT_EQ(system.m_bag->m_maxAmount, tuning.m_bagCapacity);
    // A lamp from the pool lights its surroundings.
    engine::GameObject& lamp = system.m_pooler->Get(system.m_pooler->m_lamps);
    // The light is looked for in the children as well, so it need not sit on the lamp's root
    // object.
    EXPECT_NE(lamp.GetComponentInChildren<engine::PointLight>(true), nullptr);
}

TEST_F(OreSystemBuilderTest, DiggingTheFirstChunkSpawnsOresShowingTheirTypesLook) {
    system.m_generator->Dig({3.5f, -0.2f, 3.5f});
    const game::Chunk* chunk = data->m_map.FindChunk({0, 0, 0});
    ASSERT_NE(chunk, nullptr);
    const auto& actives = system.m_pooler->m_ores.actives;
    // The expected count comes from the loaded map, so new ore data needs no change here.
    ASSERT_EQ(actives.size(), chunk->m_ores.size());
    std::set<const engine::Mesh*> meshesSeen;
    for (engine::GameObject* o : actives) {
        const auto* ore = o->GetComponent<game::TestOre>();
        const auto* renderer = o->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(ore && renderer && renderer->mesh && renderer->material);
        const OreType type = ore->m_data.m_type->m_type;
        // Ores of one type share one material object, so the pointers themselves are compared.
        EXPECT_EQ(renderer->material, system.m_generator->m_oreMaterials.at(type));
        const auto& choices = data->m_map.m_oreMeshDict.at(type);
        // The mesh may be any of the type's variants, so membership is tested and not one fixed
        // mesh.
        EXPECT_NE(std::find(choices.begin(), choices.end(), renderer->mesh), choices.end());
        meshesSeen.insert(renderer->mesh.get());
    }
    EXPECT_GT(meshesSeen.size(), 2u) << "the variants are used, not always the first";
}

TEST_F(OreSystemBuilderTest, TheGlintMovesTheSharedGlowOverTime) {
    const auto& material = system.m_generator->m_oreMaterials.at(OreType::GOLD);
    std::set<float> glows;
    // 150 steps of 0.02 s cover 3 s. No chunk is dug first: the glow is written to the type's
    // shared material and does not depend on spawned ores.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        glows.insert(material->emission.x);
        EXPECT_EQ(material->emission,
                  game::OreLooks::GlowAt(OreType::GOLD, tuning.m_look, engine::Time::time()));
    }
    // Rules out a constant glow, which would pass the comparison above if GlowAt did not change
    // with time.
    EXPECT_GT(glows.size(), 20u);
}

} // namespace
} // namespace ores_test
