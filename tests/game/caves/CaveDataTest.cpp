// The shipped cave data loads and fits the level, and the reader refuses what would break
// the reward popup or point at nothing.
#include "game/caves/CaveData.h"

#include "game/caves/CaveBuilder.h"
#include "game/scenes/LevelLayout.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A minimal cave file that parses: its one cave names the chest "r", which Chests() supplies.
// Tests start from this text and break a single thing, so a refusal can be pinned to that change.
const std::string CAVES = R"({
  "detector": {"_why": "w", "radius": 50, "stateRanges": 3, "tierRanges": 20},
  "opening": {"_why": "w", "stepSeconds": 0.5, "brush": "SPHERE", "textureIndex": 1,
              "opacity": 20, "size": 2.5},
  "caves_why": "w",
  "caves": [{"box": "A", "chestOffset": [1, 0], "chestYawDegrees": 0, "rewards": "r"}]
})";

// Wraps the given reward objects in one chest named "r". The text is pasted into the array as it
// is, so the caller writes the commas between objects.
std::string Chests(const std::string& lines) {
    return R"({"_why": "w", "chests": [{"name": "r", "rewards": [)" + lines + "]}]}";
}

TEST(CaveData, TheShippedCavesLoadAndEachFillsABoxOfTheLayout) {
    std::string error;
    const auto data = game::CaveData::Load(OREVEIN_TEST_SOURCE_DIR "/data", error);
    ASSERT_TRUE(data.has_value()) << error;
    const auto layout = game::LevelLayout::Load(OREVEIN_TEST_SOURCE_DIR "/data", error);
    ASSERT_TRUE(layout.has_value()) << error;
    EXPECT_EQ(data->caves.size(), 3u);
    EXPECT_FLOAT_EQ(data->opening.size, 2.5f);
    EXPECT_FLOAT_EQ(data->opening.opacity, 20.0f);
    for (const game::CaveSpot& spot : data->caves) {
        const game::LevelBox* box = nullptr;
        // Leaves box null when no layout box has the cave's name; if two shared it, the last would
        // be used.
        for (const game::LevelBox& b : layout->caves) {
            box = b.name == spot.box ? &b : box;
        }
        ASSERT_NE(box, nullptr) << spot.box;
        // The offset is applied to the box's centre and size, and the result must lie strictly
        // inside on all three axes: a chest exactly on a wall fails.
        const engine::Vec3 chest = game::ChestPosition({box->center, box->size}, spot.chestOffset);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GT(chest[axis], box->min()[axis]) << spot.box;
            EXPECT_LT(chest[axis], box->max()[axis]) << spot.box;
        }
        const game::ChestDataSO* rewards = data->FindChest(spot.rewards);
        ASSERT_NE(rewards, nullptr);
        // at(0) throws on an empty list, so a chest without rewards fails here as well.
        EXPECT_GT(rewards->m_rewards.at(0).amount, 0) << "every cave pays money";
    }
}

TEST(CaveData, RefusesAListLongerThanThePopupsRowsAndAnUnknownChest) {
    std::string error;
    const std::string line = R"({"type": "MONEY", "amount": 5})";
    EXPECT_TRUE(game::CaveData::Parse(CAVES, Chests(line + "," + line + "," + line), error))
        << error;
    // Three lines parsed just above, so the fourth alone causes this refusal, and the error must
    // give both the path and the limit.
    EXPECT_FALSE(
        game::CaveData::Parse(CAVES, Chests(line + "," + line + "," + line + "," + line), error));
    EXPECT_NE(error.find("chests[0].rewards"), std::string::npos) << error;
    EXPECT_NE(error.find("at most 3"), std::string::npos) << error;

    std::string other = CAVES;
    // The search includes the closing brace to hit the cave's own value, but only the three
    // characters of the quoted name are replaced, so the JSON stays well formed.
    other.replace(other.find("\"r\"}"), 3, "\"q\"");
    EXPECT_FALSE(game::CaveData::Parse(other, Chests(line), error));
    EXPECT_NE(error.find("caves[0].rewards"), std::string::npos) << error;

    EXPECT_FALSE(game::CaveData::Parse(CAVES, Chests(R"({"type": "GEMS", "amount": 5})"), error));
    EXPECT_NE(error.find("type"), std::string::npos) << error;
}

} // namespace
