/*
 * Ties the checked-in ore map to the designer files and checks its text format in both directions.
 * One path regenerates the map text and compares it with the file, while another loads the game
 * data and compares it with a freshly generated map through ExpectSameMap. The format tests then
 * write and parse arbitrary floats and feed Parse maps that contradict the settings. Type pointers
 * are compared by address, so both sides of a comparison must be built from the same item table.
 */
#include "game/ores/OreMapFile.h"

#include "OreTestData.h"
#include "game/ores/OreAssetLoader.h"
#include "game/ores/OreGameData.h"
#include "game/ores/OreMapBuilder.h"
#include "game/ores/OreMapGenerator.h"
#include "game/ores/Pcg32.h"

#include <bit>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

using engine::IVec3;
using engine::Vec3;
using game::OreMapDataSO;
using game::OreMapFile;

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    // Binary mode keeps line endings as they are on disk, since the comparison is byte for byte. A
    // file that cannot be opened yields an empty string, which the caller tests for.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first line where two texts part, for a readable failure instead of 350 kB of diff.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream sa(a);
    std::istringstream sb(b);
    std::string la;
    std::string lb;
    for (int line = 1;; ++line) {
        // Both reads happen on every pass, before either result is looked at, so the two streams
        // stay on the same line.
        const bool ea = !std::getline(sa, la);
        const bool eb = !std::getline(sb, lb);
        // getline drops the newline, so "a\nb" and "a\nb\n" look alike here. Reaching this point
        // with unequal texts leaves a final newline as the difference.
        if (ea && eb) {
            return "texts equal line by line (a trailing newline differs)";
        }
        if (ea || eb || la != lb) {
            return "line " + std::to_string(line) + ":\n  checked in: " + (ea ? "<end>" : la) +
                   "\n  generated:  " + (eb ? "<end>" : lb);
        }
    }
}

// Equal chunk for chunk, ore for ore, type pointer and position bits.
void ExpectSameMap(const OreMapDataSO& a, const OreMapDataSO& b) {
    // Asserted because the loop advances both maps together and would run past the end of a
    // shorter one. An ASSERT in this helper returns from the helper only, and the calling test
    // carries on.
    ASSERT_EQ(a.m_chunkDict.size(), b.m_chunkDict.size());
    EXPECT_EQ(a.m_seed, b.m_seed);
    // Walking in step works because both maps keep their chunks in the same key order, so the nth
    // entries must match.
    auto ib = b.m_chunkDict.begin();
    for (const auto& [pos, chunk] : a.m_chunkDict) {
        ASSERT_EQ(pos, ib->first);
        ASSERT_EQ(chunk.m_ores.size(), ib->second.m_ores.size());
        for (std::size_t i = 0; i < chunk.m_ores.size(); ++i) {
            const auto& oa = chunk.m_ores[i];
            const auto& ob = ib->second.m_ores[i];
            ASSERT_EQ(oa.m_type, ob.m_type)
                << "chunk " << pos.x << "," << pos.y << "," << pos.z << " ore " << i;
            for (int c = 0; c < 3; ++c) {
                // Comparing bits is stricter than comparing floats: 0.0 and -0.0 are equal as
                // numbers but differ here.
                ASSERT_EQ(std::bit_cast<std::uint32_t>(oa.m_position[c]),
                          std::bit_cast<std::uint32_t>(ob.m_position[c]))
                    << "chunk " << pos.x << "," << pos.y << "," << pos.z << " ore " << i << " axis "
                    << c;
            }
        }
        ++ib;
    }
}

class ShippedOreMap : public ::testing::Test {
protected:
    game::OreAssetPaths paths = game::OreAssetPaths::UnderRoot(ores_test::SourceRoot());
};

} // namespace

TEST_F(ShippedOreMap, IsExactlyWhatTheDesignerFilesGenerate) {
    // Builds the text in memory from the designer files, so the test does not depend on the
    // generator tool having been run.
    const auto text = game::OreMapBuilder::BuildMapText(paths);
    ASSERT_TRUE(text.ok()) << text.error();
    const std::string checkedIn = ReadAll(paths.m_map);
    ASSERT_FALSE(checkedIn.empty()) << paths.m_map << " is missing; run oremap_gen";
    // A plain bool check stops GoogleTest from printing both texts in full; FirstDifference
    // supplies the one line that matters.
    EXPECT_TRUE(checkedIn == text.value())
        << paths.m_map
        << " is out of date (run oremap_gen): " << FirstDifference(checkedIn, text.value());
}

TEST_F(ShippedOreMap, LoadsForTheGameAsTheSameMapBitForBit) {
    auto data = game::OreGameData::Load(paths);
    ASSERT_TRUE(data.ok()) << data.error();
    const auto preset =
        game::OreAssetLoader::LoadOreSpawnPreset(paths.m_preset, data.value().m_items);
    ASSERT_TRUE(preset.ok()) << preset.error();
    OreMapDataSO generated;
    game::OreMapGenerator::GenerateChunks(data.value().m_settings, preset.value(), generated);
    ExpectSameMap(data.value().m_map, generated);

    const game::OreGeneratorSettings& s = data.value().m_settings;
    EXPECT_EQ(data.value().m_map.m_chunkDict.size(), 500u);
    // The ground ores are counted once for each of the 5 x 5 = 25 columns, on top of the ores
    // every chunk gets. With 4 per chunk and 1 ground ore that would be 2000 + 25 = 2025.
    const std::size_t expectedOres = 500u * static_cast<std::size_t>(s.m_numsOfOresPerChunk) +
                                     25u * static_cast<std::size_t>(s.m_numOfGroundOres);
    EXPECT_EQ(data.value().m_map.OreCount(), expectedOres);
    // Every ore has a type (the bands reach the bottom) and lies in the chunk that lists it.
    for (const auto& [pos, chunk] : data.value().m_map.m_chunkDict) {
        for (const game::OreData& ore : chunk.m_ores) {
            ASSERT_NE(ore.m_type, nullptr);
            // Works the chunk out again from the stored position, so an ore that rounding pushed
            // across a face would show up here.
            ASSERT_EQ(game::OreChunkMath::GetChunkAtPos(ore.m_position, s.m_chunkSize), pos);
        }
    }
}

TEST(OreMapFile, AnyFloatReadsBackExactly) {
    const auto items = ores_test::MakeItems();
    game::OreGeneratorSettings settings;
    OreMapDataSO map;
    map.m_chunkSize = settings.m_chunkSize;
    map.m_mapSize = settings.m_mapSize;
    game::Chunk& chunk = map.m_chunkDict[{0, 0, 0}];
    // A fixed seed gives the same 20000 positions on every run, so a failure can be repeated.
    game::Pcg32 rng(5u);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns cover every magnitude; non-finite ones are skipped.
        float v[3];
        for (float& c : v) {
            do {
                c = std::bit_cast<float>(rng.NextU32());
            } while (!std::isfinite(c));
        }
        // Every third ore has no type, which covers the null form in the file. The positions lie
        // almost anywhere, so Parse has to accept ores outside the chunk that lists them.
        chunk.m_ores.push_back(
            {i % 3 == 0 ? nullptr : &items.Get(game::OreType::GOLD), {v[0], v[1], v[2]}});
    }
    // Hand-picked values: 0.1 has no exact binary form, -199.99998 lies just above the map's
    // bottom, and 16777215 is 2^24 - 1, which uses all 24 bits of a float's precision.
    chunk.m_ores.push_back({nullptr, {0.1f, -199.99998f, 16777215.0f}});
    map.m_chunkDict[{28, -190, 28}]; // an empty chunk is written and read too

    const std::string text = OreMapFile::Write(map);
    auto back = OreMapFile::Parse(text, "test.json", items, settings);
    ASSERT_TRUE(back.ok()) << back.error();
    ExpectSameMap(map, back.value());
    // Writing the parsed map again must give identical text, so a load and save leaves the file
    // unchanged.
    EXPECT_EQ(OreMapFile::Write(back.value()), text);
}

TEST(OreMapFile, RefusesMapsThatDoNotFitTheSettings) {
    const auto items = ores_test::MakeItems();
    const game::OreGeneratorSettings settings;
    // Stops inside the open chunks array, so each row that uses it has to close both the array and
    // the object.
    const std::string head =
        R"({"seed": 1, "chunkSize": [7,10,7], "mapSize": [35,200,35], "chunks": [)";
    struct Case {
        std::string text;
        const char* message;
    };
    // The positions test two different limits: 3 is not a multiple of 7, while -200 is a multiple
    // of 10 but one layer below the last corner at -190. 1e300 is a valid double that does not fit
    // in a float, so it is refused instead of becoming infinity.
    const Case cases[] = {
        {R"({"seed": 1, "chunkSize": [7,12,7], "mapSize": [35,200,35], "chunks": []})",
         "test.json: chunkSize: expected [7, 10, 7] as the generator settings say, got [7, 12, 7]; "
         "run oremap_gen"},
        {R"({"seed": 1, "chunkSize": [7,10,7], "mapSize": [35,100,35], "chunks": []})",
         "test.json: mapSize:"},
        {head + R"({"pos": [3,0,0], "ores": []}]})",
         "chunks[0].pos: expected the corner of a chunk of the map, got [3, 0, 0]"},
        {head + R"({"pos": [0,-200,0], "ores": []}]})",
         "chunks[0].pos: expected the corner of a chunk of the map, got [0, -200, 0]"},
        {head + R"({"pos": [0,0,0], "ores": []}, {"pos": [0,0,0], "ores": []}]})",
         "chunks[1].pos: expected each chunk once, got [0, 0, 0] again"},
        {head + R"({"pos": [0,0,0], "ores": [[1.0, 2.0, 3.0]]}]})",
         "chunks[0].ores[0]: expected [type, x, y, z], got [1.0,2.0,3.0]"},
        {head + R"({"pos": [0,0,0], "ores": [["RUBY", 1.0, 2.0, 3.0]]}]})",
         "chunks[0].ores[0][0]: expected the name of an ore type or null, got \"RUBY\""},
        {head + R"({"pos": [0,0,0], "ores": [["GOLD", 1.0, 1e300, 3.0]]}]})",
         "chunks[0].ores[0][2]: expected a number, got 1e+300"},
        {head + R"({"pos": [0,0,0]}]})",
         "chunks[0].ores: expected an array, but the field is missing"},
    };
    for (const Case& c : cases) {
        const auto r = OreMapFile::Parse(c.text, "test.json", items, settings);
        // Asserted before error() is read; a document that is accepted ends the test, and its text
        // is printed to identify the row.
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error().find(c.message), std::string::npos)
            << "expected: " << c.message << "\ngot: " << r.error();
    }
}

TEST(OreGameData, MissingMapStopsTheLoadNamingTheFile) {
    game::OreAssetPaths paths = game::OreAssetPaths::UnderRoot(ores_test::SourceRoot());
    // The other paths still point at the real files, so the map is the one that cannot be read.
    // The error must repeat the path exactly as it is given here.
    paths.m_map = "data/generated/no_such_map.json";
    const auto r = game::OreGameData::Load(paths);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("data/generated/no_such_map.json: expected a readable file"),
              std::string::npos)
        << r.error();
}
