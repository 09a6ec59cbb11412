/*
 * Checks the reading of the level layout and the state tuning, from the shipped data folder and
 * from JSON written in the tests. Parse turns text into a DataFile and Read takes the typed values
 * out of it; either can refuse and leave its message in the caller's error string. Load goes from
 * the data folder to the finished structure in one call. Refused input is judged by what that
 * message names.
 */
#include "game/scenes/DataFile.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/StateTuning.h"

#include <gtest/gtest.h>

namespace {

struct Bad {
    const char* json;
    const char* mentions; // the message names the file and this
};

// Gives the message of whichever step refuses. When Parse fails, Read is skipped, so broken syntax
// and broken fields can share one table; when Parse succeeds, Read has to fail.
std::string LayoutError(const char* json) {
    std::string error;
    auto file = game::DataFile::Parse(json, "level/layout.json", error);
    if (file) {
        EXPECT_FALSE(game::LevelLayout::Read(*file, error).has_value()) << json;
    }
    return error;
}

} // namespace

TEST(SceneData, TheShippedFilesLoad) {
    std::string error;
    // The folder is relative, so the test has to run from a directory that contains data.
    const auto layout = game::LevelLayout::Load("data", error);
    ASSERT_TRUE(layout) << error;
    // The first dig goes into the mine shaft, and the player comes back outside it.
    EXPECT_GT(layout->initialDigPosition.x, 0.0f);
    EXPECT_LT(layout->initialDigPosition.x, 35.0f);
    EXPECT_LT(layout->respawnPoint.z, 0.0f);
    const auto tuning = game::StateTuning::Load("data", error);
    ASSERT_TRUE(tuning) << error;
    EXPECT_GE(tuning->saveIntervalSeconds, game::StateTuning::MIN_SAVE_INTERVAL);
}

TEST(SceneData, LayoutReadsEveryPoint) {
    std::string error;
    auto file = game::DataFile::Parse(
        R"({"initial_dig_position": [1, 2, 3], "first_dig_marker": [4, 5.5, 6],
                                          "respawn_point": [-7, 8, 9], "player_start": [0, 0.5, -1],
                                          "sell_table": [1, 0, -6], "tool_table": [2, 0, -8],
                                          "upgrade_table": [3, 0, -6], "table_yaw_degrees": 15,
                                          "shop_zone_size": [4, 3, 4]})",
        "layout", error);
    ASSERT_TRUE(file) << error;
    const auto layout = game::LevelLayout::Read(*file, error);
    ASSERT_TRUE(layout) << error;
    // Each value checked here is unlike the other points' values on the same axis, so a swapped
    // field or axis would show. The tool table's z, for example, is -8 where the other two tables
    // have -6.
    EXPECT_FLOAT_EQ(layout->firstDigMarker.y, 5.5f);
    EXPECT_FLOAT_EQ(layout->respawnPoint.x, -7.0f);
    EXPECT_FLOAT_EQ(layout->playerStart.z, -1.0f);
    EXPECT_FLOAT_EQ(layout->toolTable.z, -8.0f);
    EXPECT_FLOAT_EQ(layout->tableYawDegrees, 15.0f);
}

TEST(SceneData, ABrokenLayoutNamesTheFileAndTheField) {
    // The first case has a sound initial_dig_position, so the refusal falls on first_dig_marker.
    // The next three spoil that first field by length, element type and kind, and the last two
    // spoil the document around it.
    const Bad cases[] = {
        {R"({"initial_dig_position": [1, 2, 3]})", "\"first_dig_marker\" is missing"},
        {R"({"initial_dig_position": [1, 2]})",
         "\"initial_dig_position\" must be an array of three numbers"},
        {R"({"initial_dig_position": [1, "2", 3]})", "\"initial_dig_position\""},
        {R"({"initial_dig_position": 7})", "\"initial_dig_position\""},
        {R"([1, 2, 3])", "top level must be an object"},
        {R"({"initial_dig_position": [1, 2, 3],)", "not valid JSON"},
    };
    for (const Bad& c : cases) {
        const std::string error = LayoutError(c.json);
        EXPECT_NE(error.find("level/layout.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(SceneData, TheSaveIntervalMustBeASensibleNumberOfSeconds) {
    // A number in quotes is not converted. 0 and -5 fall below the range of 1 to 3600 seconds, and
    // 100000 above it.
    const Bad cases[] = {
        {R"({})", "\"save_interval_seconds\" is missing"},
        {R"({"save_interval_seconds": "30"})", "must be a number"},
        {R"({"save_interval_seconds": 0})", "outside 1 to 3600"},
        {R"({"save_interval_seconds": -5})", "outside"},
        {R"({"save_interval_seconds": 100000})", "outside"},
    };
    for (const Bad& c : cases) {
        std::string error;
        auto file = game::DataFile::Parse(c.json, "tuning/game_state.json", error);
        // These texts are all valid JSON objects, so the refusal must come from Read.
        ASSERT_TRUE(file) << error;
        EXPECT_FALSE(game::StateTuning::Read(*file, error).has_value()) << c.json;
        EXPECT_NE(error.find("tuning/game_state.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(SceneData, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(game::StateTuning::Load("/nonexistent/orevein", error));
    EXPECT_NE(error.find("/nonexistent/orevein/tuning/game_state.json"), std::string::npos)
        << error;
}
