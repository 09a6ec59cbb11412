/*
 * Checks the layer table that gives collision layers their names and decides which pairs of layers
 * collide. The static LayerMask lookups are checked after a table has gone through
 * PhysicsLayers::SetActive, so the level-file test loads, activates and then asks. The remaining
 * tests work on PhysicsLayers objects of their own, built by hand or parsed from short JSON
 * strings, and leave the active table alone.
 */
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::PhysicsLayers;

class LayersTest : public ::testing::Test {
protected:
    // The active table outlives a single test, so a default one is put back here; this runs even
    // when an ASSERT has ended the test body early.
    ~LayersTest() override { PhysicsLayers::SetActive(PhysicsLayers{}); }
};

TEST_F(LayersTest, LevelFileNamesTheGameLayers) {
    std::string error;
    // The path is relative, so the test has to run from the directory that holds data/level.
    auto layers = PhysicsLayers::LoadFile("data/level/physics_layers.json", error);
    ASSERT_TRUE(layers.has_value()) << error;
    PhysicsLayers::SetActive(*layers);

    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    for (const char* name :
         {"Ground", "Player", "Ore", "Collectable", "Trigger", "Blocking", "Bomb", "Lamp"}) {
        const int layer = LayerMask::NameToLayer(name);
        // Above 0 rules out two wrong answers at once: -1 for an unknown name and 0 for Default.
        ASSERT_GT(layer, 0) << name;
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    // 31 is the last valid layer number; the level file gives it no name, which reads back as an
    // empty string.
    EXPECT_EQ(LayerMask::LayerToName(31), "");

    const int ground = LayerMask::NameToLayer("Ground");
    const int ore = LayerMask::NameToLayer("Ore");
    const LayerMask mask = LayerMask::GetMask({"Ground", "Ore"});
    EXPECT_EQ(mask.value, (1u << ground) | (1u << ore));
    EXPECT_TRUE(mask.Contains(ground));
    EXPECT_FALSE(mask.Contains(LayerMask::NameToLayer("Player")));
    // An unknown name adds nothing.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Grund"}), LayerMask::Of(ground));

    // The ore's ground check needs ore volumes to meet the ground; the player walks through ores.
    EXPECT_TRUE(layers->Collide(ore, ground));
    EXPECT_FALSE(layers->Collide(LayerMask::NameToLayer("Player"), ore));
    EXPECT_TRUE(
        layers->Collide(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Trigger")));
}

TEST_F(LayersTest, CollisionTableIsSymmetric) {
    PhysicsLayers layers;
    EXPECT_TRUE(layers.Collide(3, 7));
    // Written as (7, 3) but read as (3, 7): one call has to clear bit 3 in row 7 and bit 7 in row
    // 3.
    layers.SetCollide(7, 3, false);
    EXPECT_FALSE(layers.Collide(3, 7));
    EXPECT_FALSE(layers.Collide(7, 3));
    EXPECT_EQ(layers.CollisionMask(3), ~(1u << 7));
    EXPECT_EQ(layers.CollisionMask(7), ~(1u << 3));
    layers.SetCollide(3, 7, true);
    EXPECT_EQ(layers.CollisionMask(7), 0xFFFFFFFFu);
    // Numbers outside 0 to 31 collide with nothing, even in a table where every pair is on.
    EXPECT_FALSE(layers.Collide(-1, 3));
    EXPECT_FALSE(layers.Collide(3, 32));
}

struct BadFile {
    const char* json;
    const char* mentions; // part of the expected message
};

TEST_F(LayersTest, BadFilesAreRefusedWithTheFieldNamed) {
    const std::array<BadFile, 7> cases{{
        {R"({"layer": ["Default"]})",
         "layer: expected one of layers, ignore_collisions, comment, got an unknown field"},
        {R"({"ignore_collisions": []})",
         "layers: expected an array of strings, but the field is missing"},
        {R"({"layers": ["Ground"]})", "layers[0]: expected \"Default\""},
        {R"({"layers": ["Default", "Ore", "Ore"]})",
         "layers[2]: expected a name not used before, got \"Ore\" again"},
        {R"({"layers": ["Default"], "ignore_collisions": [["Default"]]})",
         "ignore_collisions[0]: expected a pair of layer names"},
        {R"({"layers": ["Default"], "ignore_collisions": [["Default", "Lava"]]})",
         "ignore_collisions[0][1]: expected a layer that \"layers\" lists, got \"Lava\""},
        {R"({"layers": ["Default","","","","","","","","","","","","","","","","","","","","","","","","","","","","","","","",""]})",
         "layers: expected at most 32 layer names, got 33"},
    }};
    for (const BadFile& c : cases) {
        std::string error;
        EXPECT_FALSE(PhysicsLayers::Parse(c.json, "layers.json", error).has_value()) << c.json;
        EXPECT_NE(error.find("layers.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << "message: " << error;
    }
}

TEST_F(LayersTest, UnusedEntriesLeaveLayersUnnamed) {
    std::string error;
    auto layers = PhysicsLayers::Parse(
        R"({"layers": ["Default", "", "Ground"], "ignore_collisions": [["Ground", "Ground"]]})",
        "t", error);
    ASSERT_TRUE(layers.has_value()) << error;
    EXPECT_EQ(layers->Find("Ground"), 2);
    EXPECT_EQ(layers->Name(1), "");
    // Entry 1 is empty, yet searching for an empty name must not return 1. The empty entry still
    // uses up its number, which is why Ground is 2.
    EXPECT_EQ(layers->Find(""), -1);
    EXPECT_FALSE(layers->Collide(2, 2));
    EXPECT_TRUE(layers->Collide(2, 0));
}

} // namespace
} // namespace physicstest
