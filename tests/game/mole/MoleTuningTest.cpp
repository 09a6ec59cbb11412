// The moles' designer data: the shipped file reads, and every fault names the file, the field
// and what was expected.
#include "game/mole/MoleTuning.h"

#include "engine/physics/PhysicsLayers.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

const std::filesystem::path DATA = std::filesystem::path(OREVEIN_TEST_SOURCE_DIR) / "data";

// Hands back an empty set of layers when the file does not load: the EXPECT has already recorded
// the reason, and ASSERT cannot be used in a function that returns a value.
engine::PhysicsLayers ShippedLayers() {
    std::string error;
    auto layers =
        engine::PhysicsLayers::LoadFile((DATA / "level/physics_layers.json").string(), error);
    EXPECT_TRUE(layers.has_value()) << error;
    return layers.value_or(engine::PhysicsLayers{});
}

TEST(MoleTuning, TheShippedDataReads) {
    const engine::PhysicsLayers layers = ShippedLayers();
    std::string error;
    const auto tuning = game::MoleTuning::Load(DATA, layers, error);
    ASSERT_TRUE(tuning.has_value()) << error;
    EXPECT_FALSE(tuning->moles.empty());
    EXPECT_LT(tuning->mole.m_chaseSpeed, 5.0f) << "faster than the player walks";
    // The blocking mask holds the ground the tunnels are cut in.
    EXPECT_TRUE(tuning->mole.m_blockingLayer.Contains(layers.Find("Ground")));
    EXPECT_FALSE(tuning->mole.m_blockingLayer.Contains(layers.Find("Player")));
    for (const game::MolePlacement& m : tuning->moles) {
        EXPECT_FALSE(m.name.empty());
        EXPECT_LT(m.position.y, 0.0f) << m.name << " is not underground";
    }
}

TEST(MoleTuning, FaultsNameTheFieldAndWhatWasExpected) {
    const engine::PhysicsLayers layers = ShippedLayers();
    // Cases start from the shipped document, so the fault put in is the one thing that differs
    // from data that reads. If the file cannot be opened or parsed, parse throws and the test ends
    // here.
    std::ifstream in(DATA / game::MoleTuning::FILE);
    const nlohmann::json shipped = nlohmann::json::parse(in);
    struct Case {
        const char* what;
        nlohmann::json::json_pointer where;
        nlohmann::json value;
        const char* field; // the path the message names
    };
    const Case cases[] = {
        {"a speed as text", nlohmann::json::json_pointer("/mole/chaseSpeed"), "fast",
         "mole.chaseSpeed"},
        {"a negative radius", nlohmann::json::json_pointer("/mole/randomRadius"), -1.0,
         "mole.randomRadius"},
        {"an unknown layer", nlohmann::json::json_pointer("/mole/blockingLayers"),
         nlohmann::json::array({"Ground", "Lava"}), "mole.blockingLayers"},
        {"a misspelt field", nlohmann::json::json_pointer("/mole/chaseSped"), 3.0, "mole"},
        {"a mole without a place", nlohmann::json::json_pointer("/moles/0/position"),
         nlohmann::json::array({1.0, 2.0}), "moles[0].position"},
        {"a texture out of range", nlohmann::json::json_pointer("/bossRoom/textureIndex"), 9,
         "bossRoom.textureIndex"},
        {"a colour that is no colour", nlohmann::json::json_pointer("/bossRoom/lightColor"), "red",
         "bossRoom.lightColor"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = shipped;
        // Assigning through a pointer replaces a field that exists and creates one that does not.
        // That is how "/mole/chaseSped" lands beside the correct chaseSpeed; its message is
        // expected to name the parent, "mole". The copy taken above keeps one case's fault out of
        // the next.
        doc[c.where] = c.value;
        std::string error;
        const auto tuning = game::MoleTuning::Parse(doc.dump(), "level/moles.json", layers, error);
        EXPECT_FALSE(tuning.has_value()) << c.what;
        // rfind with position 0 can match only at the start, so this is a prefix test: the message
        // must open with, for example, "level/moles.json: mole.chaseSpeed". Text after the path is
        // free, apart from the word "expected" looked for next.
        EXPECT_EQ(error.rfind(std::string("level/moles.json: ") + c.field, 0), 0u)
            << c.what << ": " << error;
        EXPECT_NE(error.find("expected"), std::string::npos) << c.what << ": " << error;
    }
}

} // namespace
