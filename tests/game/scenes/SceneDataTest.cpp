/*
 * Runs the shipped JSON data through the game's own loaders, checking that the files are accepted
 * and that spoiled ones are refused with a message telling where the fault lies. A refusal case is
 * either a short JSON literal or the shipped file with one value changed, handed to Parse with a
 * label that must come back in the error. Other tests measure the shipped level and dressing
 * themselves, such as clearances around the shaft, the path and the first view. Apart from the
 * layer test, which works on a copy in a temporary folder, the files are opened by relative path,
 * so the working directory must hold data/.
 */
#include "engine/terrain/TerrainSettings.h"
#include "game/scenes/GameSceneData.h"
#include "game/scenes/LevelDressing.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/ServicesTuning.h"
#include "game/scenes/StateTuning.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

// A whole input file as a literal, for parsers whose files are small enough to write out. The
// larger layout and dressing files are spoiled through a JSON pointer instead.
struct Bad {
    const char* json;
    const char* mentions; // the message names the file and this
};

// Checks the refusal itself, so callers only look at the message. The fixed label passed to Parse
// is what they search for; no file of that name is opened here.
std::string LayoutError(const char* json) {
    std::string error;
    EXPECT_FALSE(game::LevelLayout::Parse(json, "level/layout.json", error).has_value()) << json;
    return error;
}

// The shipped layout as JSON, for cases that change one field of a file that works.
nlohmann::json ShippedLayout() {
    // If the file cannot be opened the stream is empty and parse throws, so the calling test fails
    // rather than going on with an empty layout.
    std::ifstream in("data/level/layout.json");
    return nlohmann::json::parse(in);
}

// The diggable box of the standard level, x and z.
const engine::Vec2 DIG_MIN{0.0f, 0.0f};
// These are x, z pairs, so the y member of such a Vec2 holds z. LevelDressing needs the box to
// judge where props may stand.
const engine::Vec2 DIG_MAX{35.0f, 35.0f};

nlohmann::json ShippedDressing() {
    std::ifstream in("data/level/dressing.json");
    return nlohmann::json::parse(in);
}

// Distance in x, z from p to the segment a-b.
float ToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    // Projects p on the line through a and b, then clamps to the ends. For a = (0, 0), b = (10,
    // 0): p = (3, 4) gives t = 0.3 and distance 4, while p = (13, 4) gives 1.3, clamped to 1, and
    // distance 5. The two ends must differ, since t is divided by the squared length.
    const engine::Vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

} // namespace

TEST(SceneData, TheShippedFilesLoad) {
    std::string error;
    const auto layout = game::LevelLayout::Load("data", error);
    ASSERT_TRUE(layout) << error;
    // The first dig goes into the mine shaft, and the player comes back outside it.
    EXPECT_GT(layout->initialDigPosition.x, 0.0f);
    // The same far side as DIG_MAX.x; a mine of another width needs both changed.
    EXPECT_LT(layout->initialDigPosition.x, 35.0f);
    EXPECT_LT(layout->respawnPoint.z, 0.0f);
    const auto tuning = game::StateTuning::Load("data", error);
    ASSERT_TRUE(tuning) << error;
    EXPECT_GE(tuning->saveIntervalSeconds, game::StateTuning::MIN_SAVE_INTERVAL);
}

// Starts from the shipped file so that the fields left alone stay valid, and gives the others
// values unlike each other, so a point read from the wrong field would show.
TEST(SceneData, LayoutReadsEveryPoint) {
    nlohmann::json json = ShippedLayout();
    json["initial_dig_position"] = {1, 2, 3};
    json["first_dig_marker"] = {4, 5.5, 6};
    json["respawn_point"] = {-7, 8, 9};
    json["player_start"] = {0, 0.5, -1};
    json["tool_table"] = {2, 0, -8};
    json["table_yaw_degrees"] = 15;
    json["wall_thickness"] = 3.5;
    // Even made-up pockets have to pass the parser's limits: both radii lie within 0.5 to 20, and
    // the centres must lie inside the play area.
    json["deadly_volumes"] = nlohmann::json::parse(
        R"([{"name": "A", "kind": "gas", "center": [1, -150, 2], "radius": 1.5},
            {"name": "B", "kind": "lava", "center": [30, -180, 3], "radius": 4}])");
    // An empty list is a valid level without caves, while leaving the field out is refused, as a
    // later test checks.
    json["caves"] = nlohmann::json::array();
    // The json library turns a braced list of pairs that each start with a string into an object,
    // and a plain list of numbers into an array. No name is given here, yet the parsed box must be
    // called EndChest.
    json["end_chest"] = {{"center", {17, -199, 18}}, {"size", {2, 1, 3}}};
    std::string error;
    const auto layout = game::LevelLayout::Parse(json.dump(), "layout", error);
    ASSERT_TRUE(layout) << error;
    EXPECT_FLOAT_EQ(layout->firstDigMarker.y, 5.5f);
    EXPECT_FLOAT_EQ(layout->respawnPoint.x, -7.0f);
    EXPECT_FLOAT_EQ(layout->playerStart.z, -1.0f);
    EXPECT_FLOAT_EQ(layout->toolTable.z, -8.0f);
    EXPECT_FLOAT_EQ(layout->tableYawDegrees, 15.0f);
    EXPECT_FLOAT_EQ(layout->wallThickness, 3.5f);
    // Stops the test here on a wrong count, because the lines below index the list.
    ASSERT_EQ(layout->deadlyVolumes.size(), 2u);
    EXPECT_EQ(layout->deadlyVolumes[0].name, "A");
    EXPECT_EQ(layout->deadlyVolumes[0].kind, game::HazardKind::GAS);
    EXPECT_EQ(layout->deadlyVolumes[1].kind, game::HazardKind::LAVA);
    EXPECT_FLOAT_EQ(layout->deadlyVolumes[1].radius, 4.0f);
    EXPECT_FLOAT_EQ(layout->deadlyVolumes[1].center.y, -180.0f);
    EXPECT_TRUE(layout->caves.empty());
    EXPECT_EQ(layout->endChest.name, "EndChest");
    // The box is given by its centre and full edge lengths: 18 + 3 / 2 = 19.5.
    EXPECT_FLOAT_EQ(layout->endChest.max().z, 19.5f);
}

TEST(SceneData, ABrokenLayoutNamesTheFileAndTheField) {
    // The first input lacks many fields, and the message must name first_dig_marker. The second
    // has a value of the wrong length, which the message quotes in compact form, [1,2], without
    // the space of the input.
    const Bad cases[] = {
        {R"({"initial_dig_position": [1, 2, 3]})",
         "first_dig_marker: expected three numbers [x, y, z], but the field is missing"},
        {R"({"initial_dig_position": [1, 2]})",
         "initial_dig_position: expected three numbers [x, y, z], got [1,2]"},
    };
    for (const Bad& c : cases) {
        const std::string error = LayoutError(c.json);
        EXPECT_NE(error.find("level/layout.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// One field of the working file broken at a time: the level content is refused with the
// place of the fault, down to the item of a list.
TEST(SceneData, BrokenLevelContentIsRefusedWithItsPlace) {
    struct Case {
        const char* path; // JSON pointer into the shipped layout
        const char* value;
        const char* mentions;
    };
    // Zero edges are refused like negative ones, so shop_zone_size appears with both [5, 0, 5] and
    // [-5, 3, 5]. The points outside the play area leave it along different axes, including one
    // far too high and several far too low.
    const Case cases[] = {
        {"/wall_thickness", "0", "wall_thickness: expected a number from 0.2 to 50, got 0"},
        {"/play_area_max", "[-50, 30, 80]", "play_area_max: expected a corner above play_area_min"},
        {"/teleport_volume/size", "[10, 20, 10]",
         "teleport_volume: expected a box that covers the play area"},
        {"/teleport_volume/center", "[20, 10, 20]",
         "teleport_volume: expected a box that lies low"},
        {"/teleport_volume/size", "[130, 0, 130]",
         "teleport_volume.size: expected edges longer than 0 m"},
        {"/teleport_volume", "7", "teleport_volume: expected an object, got 7"},
        {"/deadly_volumes/1/kind", "\"acid\"",
         "deadly_volumes[1].kind: expected one of \"lava\" or \"gas\", got \"acid\""},
        {"/deadly_volumes/0/radius", "0.1",
         "deadly_volumes[0].radius: expected a number from 0.5 to 20, got 0.1"},
        {"/deadly_volumes/2/center", "[500, -150, 10]",
         "deadly_volumes[2].center: expected a point inside the play area"},
        {"/deadly_volumes/0/name", "\"\"",
         "deadly_volumes[0].name: expected a non-empty string, got \"\""},
        {"/deadly_volumes/1", "[1, 2]", "deadly_volumes[1]: expected an object, got [1,2]"},
        {"/deadly_volumes", "{}", "deadly_volumes: expected an array, got {}"},
        {"/caves/0/size", "[8, -5, 8]", "caves[0].size: expected edges longer than 0 m"},
        {"/boss_room/center", "[8, -500, 27]",
         "boss_room.center: expected a point inside the play area (the BossRoom lies"},
        {"/respawn_point", "[200, 0, 0]", "respawn_point: expected a point inside the play area"},
        {"/player_start", "[1e12, 0.5, 0]", "player_start: expected a point inside the play area"},
        {"/player_start", "[17.5, -500, -3]",
         "player_start: expected a point inside the play area"},
        {"/sell_table", "[11.5, 0, -90]", "sell_table: expected a point inside the play area"},
        {"/tool_table", "[17.5, 40, -8.5]", "tool_table: expected a point inside the play area"},
        {"/upgrade_table", "[-80, 0, -6]", "upgrade_table: expected a point inside the play area"},
        {"/initial_dig_position", "[17.5, -300, 17.5]",
         "initial_dig_position: expected a point inside the play area"},
        {"/first_dig_marker", "[100, 0.1, 17.5]",
         "first_dig_marker: expected a point inside the play area"},
        {"/shop_zone_size", "[-5, 3, 5]", "shop_zone_size: expected edges longer than 0 m"},
        {"/shop_zone_size", "[5, 0, 5]", "shop_zone_size: expected edges longer than 0 m"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps it to one fault; otherwise an earlier fault could be
        // the one reported.
        nlohmann::json json = ShippedLayout();
        // Assigning through a pointer creates an entry that does not exist, so a path must match
        // the shipped file exactly or the case would spoil nothing. The value is parsed as JSON,
        // which is why strings in the table carry their own quotes.
        json[nlohmann::json::json_pointer(c.path)] = nlohmann::json::parse(c.value);
        std::string error;
        EXPECT_FALSE(game::LevelLayout::Parse(json.dump(), "level/layout.json", error)) << c.path;
        EXPECT_NE(error.find("level/layout.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.path << ": " << error;
    }
    // A missing field is named too.
    for (const char* field : {"play_area_min", "teleport_volume", "deadly_volumes", "caves",
                              "boss_room", "end_chest"}) {
        nlohmann::json json = ShippedLayout();
        json.erase(field);
        // The dumped text is a temporary that lives until the end of this statement, long enough
        // for the call; the returned error is a string of its own.
        const std::string error = LayoutError(json.dump().c_str());
        // Searched in two parts because the words between them, what kind of value was expected,
        // differ from field to field.
        EXPECT_NE(error.find(std::string(field) + ": expected "), std::string::npos) << error;
        EXPECT_NE(error.find(", but the field is missing"), std::string::npos) << error;
    }
}

// The shipped level keeps its promises: the pockets lie deep and off the straight way down,
// away from the reserved spaces, and the teleport volume lies under the ground.
TEST(SceneData, TheShippedPocketsSpareTheStraightDiggerAndTheReservedSpaces) {
    std::string error;
    const auto layout = game::LevelLayout::Load("data", error);
    ASSERT_TRUE(layout) << error;
    // Default settings stand for the real ground, so the limits below follow any change to those
    // defaults.
    const engine::terrain::TerrainSettings ground;
    // The volume's top lies under the bottom of the world, so a body has to leave the ground
    // entirely before it touches the volume.
    EXPECT_LT(layout->teleportVolume.max().y, ground.m_worldMin.y);
    EXPECT_LE(layout->playAreaMax.x, ground.m_worldMax.x);
    EXPECT_GE(layout->playAreaMin.x, ground.m_worldMin.x);
    // The broken-content cases above spoil pockets 0, 1 and 2, so they too count on at least
    // three.
    ASSERT_GE(layout->deadlyVolumes.size(), 3u);
    // The shaft a digger leaves going straight down from the marker, with room to spare for
    // the widest dig.
    constexpr float SHAFT_CLEARANCE = 4.0f; // metres from the shaft's axis to a pocket's rim
    const engine::Vec2 shaft{layout->initialDigPosition.x, layout->initialDigPosition.z};
    // A copy, so the boss room and the chest can join the caves in one list without changing the
    // layout.
    std::vector<game::LevelBox> reserved = layout->caves;
    reserved.push_back(layout->bossRoom);
    reserved.push_back(layout->endChest);
    for (const game::DeadlyVolume& v : layout->deadlyVolumes) {
        SCOPED_TRACE(v.name);
        // Depth counts downwards from the surface. With the surface at 0, a centre at -150 and
        // radius 4 give a pocket from 146 to 154 m deep, within the allowed 120 to 195.
        const float depth = ground.m_surfaceHeight - v.center.y;
        EXPECT_GE(depth - v.radius, 120.0f);
        EXPECT_LE(depth + v.radius, 195.0f);
        // Measured across the ground to the pocket's rim, not its centre: a centre 9 m from the
        // axis with radius 4 leaves 5 m and passes, one at 7 m leaves 3 m and fails.
        EXPECT_GE(glm::length(engine::Vec2{v.center.x, v.center.z} - shaft) - v.radius,
                  SHAFT_CLEARANCE);
        // Inside the diggable mine, so the player can reach it at all.
        EXPECT_GE(v.center.x - v.radius, ground.m_digMin.x);
        EXPECT_LE(v.center.x + v.radius, ground.m_digMax.x);
        EXPECT_GE(v.center.z - v.radius, ground.m_digMin.z);
        EXPECT_LE(v.center.z + v.radius, ground.m_digMax.z);
        for (const game::LevelBox& box : reserved) {
            // Clamping each axis gives the box's point closest to the centre. A centre inside the
            // box is its own nearest point, so the distance is 0 and the check fails, as it should
            // for an overlap. The rim must also stay more than 2 m away.
            const engine::Vec3 nearest = glm::clamp(v.center, box.min(), box.max());
            EXPECT_GT(glm::length(nearest - v.center), v.radius + 2.0f) << box.name;
        }
    }
}

TEST(SceneData, TheSaveIntervalMustBeASensibleNumberOfSeconds) {
    // Values on both sides of the range 1 to 3600, plus an empty object, show that there is no
    // silent default for a missing interval.
    const Bad cases[] = {
        {R"({})", "save_interval_seconds: expected a number from 1 to 3600, but the field is "
                  "missing"},
        {R"({"save_interval_seconds": 0})", "got 0"},
        {R"({"save_interval_seconds": -5})", "got -5"},
        {R"({"save_interval_seconds": 100000})", "got 100000"},
    };
    for (const Bad& c : cases) {
        std::string error;
        EXPECT_FALSE(game::StateTuning::Parse(c.json, "tuning/game_state.json", error)) << c.json;
        EXPECT_NE(error.find("tuning/game_state.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// The store page is built from the address and the package: both must be what a page address
// is made of, or players would be sent nowhere.
TEST(SceneData, TheStorePageIsTheStoresAddressWithTheAppDetailsPathForThePackage) {
    std::string error;
    const auto shipped = game::ServicesTuning::Load("data", error);
    ASSERT_TRUE(shipped) << error;
    // The page is the address, a fixed path and the package id joined together, which is why the
    // cases below refuse an address that already has a path.
    EXPECT_EQ(shipped->StorePage(),
              "https://play.google.com/store/apps/details?id=com.orevein.game");
    // An ampersand in the package would start a second query parameter, an address without a host
    // leads nowhere, and a key the parser does not know, such as url, is refused rather than
    // ignored.
    const Bad cases[] = {
        {R"({"package_id": "com.orevein.game"})", "store_address"},
        {R"({"store_address": "http://play.google.com", "package_id": "a.b"})", "an https address"},
        {R"({"store_address": "https://play.google.com/store", "package_id": "a.b"})",
         "with no path"},
        {R"({"store_address": "https://", "package_id": "a.b"})", "with no path"},
        {R"({"store_address": "https://play.google.com", "package_id": "a.b&x=1"})", "package_id"},
        {R"({"store_address": "https://play.google.com", "package_id": "a.b", "url": "x"})", "url"},
    };
    for (const Bad& c : cases) {
        EXPECT_FALSE(game::ServicesTuning::Parse(c.json, "tuning/services.json", error)) << c.json;
        EXPECT_NE(error.find("tuning/services.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// The shipped dressing has every kind of prop, and none of them stands on the path or in the
// line of sight from the start to the first-dig sign, which the first view is made for.
TEST(SceneData, TheShippedDressingKeepsThePathAndTheFirstViewClear) {
    std::string error;
    const auto layout = game::LevelLayout::Load("data", error);
    ASSERT_TRUE(layout) << error;
    const auto dressing = game::LevelDressing::Load("data", DIG_MIN, DIG_MAX, error);
    ASSERT_TRUE(dressing) << error;
    // Indexed by the value of PropKind, so the array must grow with that enum: a kind with value 3
    // or more would write past its end.
    int kinds[3] = {0, 0, 0};
    for (const game::PropPlacement& p : dressing->props) {
        ++kinds[static_cast<int>(p.kind)];
    }
    EXPECT_GE(kinds[static_cast<int>(game::PropKind::TREE)], 10);
    EXPECT_GE(kinds[static_cast<int>(game::PropKind::ROCK)], 4);
    EXPECT_GE(kinds[static_cast<int>(game::PropKind::BUSH)], 4);
    EXPECT_FALSE(dressing->fences.empty());
    // With fewer than two corners the segment loop below would not run at all and the path check
    // would pass without testing anything.
    ASSERT_GE(dressing->path.size(), 2u);
    EXPECT_GT(dressing->playerGlow.intensity, 0.0f);

    const engine::Vec2 start{layout->playerStart.x, layout->playerStart.z};
    const engine::Vec2 sign{layout->firstDigMarker.x, layout->firstDigMarker.z};
    for (const game::PropPlacement& p : dressing->props) {
        // Measured to the stretch between start and sign only, so a prop behind the start is
        // judged by its distance to the start.
        EXPECT_GT(ToSegment(p.at, start, sign), 3.0f)
            << "a prop at " << p.at.x << ", " << p.at.y << " stands in the first view's way";
        // Walks neighbouring corners: three corners give the segments 0-1 and 1-2. Adding to i
        // instead of subtracting from the unsigned size keeps an empty list from wrapping round.
        for (std::size_t i = 0; i + 1 < dressing->path.size(); ++i) {
            EXPECT_GT(ToSegment(p.at, dressing->path[i], dressing->path[i + 1]), 1.5f)
                << "a prop at " << p.at.x << ", " << p.at.y << " stands on the path";
        }
    }
    // The path leads from the start to the mine's edge.
    EXPECT_LT(glm::length(dressing->path.front() - start), 3.0f);
    // Here y is the z coordinate, and the mine starts at z = 0: a path ending at z = -1.5 reaches
    // it, one ending at -3 stops short.
    EXPECT_GT(dressing->path.back().y, -2.0f);
}

TEST(SceneData, ABrokenDressingNamesTheFileAndTheField) {
    struct Case {
        const char* path; // JSON pointer into the shipped dressing
        const char* value;
        const char* mentions;
    };
    // A place in the middle of the box, a path of a single corner and a corner of a single number
    // are among the faults. The place is quoted as [17, 17] with a space, unlike the compact
    // values in layout messages.
    const Case cases[] = {
        {"/trees/0/at", "[17, 17]",
         "trees[0].at: expected a place outside the diggable box, got [17, 17]"},
        {"/rocks/1/size", "0", "rocks[1].size: expected a number from 0.1 to 5, got 0"},
        {"/bushes/0/shape", "\"round\"", "bushes[0].shape"},
        {"/fences/0/to", "[0.1, -1]",
         "fences[0].to: expected an end at least 0.5 m from the start"},
        {"/path/corners", "[[1, 2]]", "path.corners: expected"},
        {"/path/corners/1", "[1]", "path.corners[1]: expected"},
        {"/player_glow/range", "0", "player_glow.range: expected a number from 0.5 to 30, got 0"},
        {"/player_glow/color", "[1, -1, 0]", "player_glow.color"},
    };
    for (const Case& c : cases) {
        nlohmann::json json = ShippedDressing();
        json[nlohmann::json::json_pointer(c.path)] = nlohmann::json::parse(c.value);
        std::string error;
        EXPECT_FALSE(
            game::LevelDressing::Parse(json.dump(), "level/dressing.json", DIG_MIN, DIG_MAX, error))
            << c.path;
        EXPECT_NE(error.find("level/dressing.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.path << ": " << error;
    }
    // A prop just outside the box is allowed: the box's own edge is where digging stops.
    nlohmann::json json = ShippedDressing();
    // x lies exactly on DIG_MAX.x, so the parser has to count the boundary as outside; a strict
    // comparison changed to an inclusive one would fail here.
    json["rocks"][0]["at"] = {35.0, 10.0};
    std::string error;
    EXPECT_TRUE(
        game::LevelDressing::Parse(json.dump(), "level/dressing.json", DIG_MIN, DIG_MAX, error))
        << error;
}

// The layer names the digging and economy files give their rays and blasts are looked up in
// the level's layer table; a name it does not have is refused instead of giving a mask that
// hits nothing.
TEST(SceneData, LayerNamesOfTheToolsAndTheBlastMustBeLayersOfTheLevel) {
    struct Case {
        const char* file;    // under data/
        const char* pointer; // the list to spoil
        const char* mentions;
    };
    // The spoiling name is appended, so index [1] holds only while the shipped digging lists have
    // one entry each. The economy cases end at the bracket and leave the index open.
    const Case cases[] = {
        {"tuning/digging.json", "/layers/ground",
         "tuning/digging.json: layers.ground[1]: expected the name of a layer"},
        {"tuning/digging.json", "/layers/pickable", "layers.pickable[1]"},
        {"tuning/digging.json", "/layers/blocking", "layers.blocking[1]"},
        {"tuning/economy.json", "/dynamite/explodeLayers",
         "tuning/economy.json: dynamite.explodeLayers["},
        {"tuning/economy.json", "/lamp/placeLayers", "tuning/economy.json: lamp.placeLayers["},
    };
    const std::filesystem::path shipped = std::filesystem::path(OREVEIN_TEST_SOURCE_DIR) / "data";
    for (const Case& c : cases) {
        // Each case gets its own copy of the data, so the shipped files are not written to and one
        // spoiled list cannot carry over into the next case.
        const testsupport::TempDir dir{"layers"};
        const std::filesystem::path data = dir / "data";
        std::filesystem::copy(shipped, data, std::filesystem::copy_options::recursive);
        std::string error;
        // The untouched copy must load first; only then does the refusal below prove that the
        // added name caused it.
        ASSERT_TRUE(game::GameSceneData::Load(data, error).has_value()) << error;

        // The stream is a temporary, closed at the end of this statement, before the same file is
        // opened for writing. The writing stream two lines down is likewise closed, and so
        // flushed, before Load reads the file again.
        nlohmann::json json = nlohmann::json::parse(std::ifstream(data / c.file));
        json[nlohmann::json::json_pointer(c.pointer)].push_back("Grund");
        std::ofstream(data / c.file) << json.dump(2);
        EXPECT_FALSE(game::GameSceneData::Load(data, error).has_value()) << c.pointer;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.pointer << ": " << error;
        EXPECT_NE(error.find("got \"Grund\""), std::string::npos) << error;
    }
}
