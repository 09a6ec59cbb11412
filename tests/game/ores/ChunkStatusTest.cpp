/*
 * Checks how a chunk's saved status string is created, changed and read. The string holds one
 * character per ore: 0 for in the ground, 1 for collected, 2 for launched. CollectOre edits the
 * string in place and returns a result, from which the log message and the question of whether
 * anything was written are derived. The cases focus on strings whose length does not match the ore
 * count.
 */
#include "game/ores/Chunk.h"

#include <gtest/gtest.h>

using game::Chunk;
using game::OreStatus;
using game::OreStatusUpdate;

namespace {

// Only the number of ores matters to these tests, so the entries stay default-constructed.
Chunk ChunkOf(std::size_t ores) {
    Chunk c;
    c.m_ores.resize(ores);
    return c;
}

struct UpdateCase {
    const char* name;
    std::size_t ores;
    const char* before;
    int index;
    bool launched;
    OreStatusUpdate result;
    const char* after;
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of raw
// bytes.
void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusUpdate : public ::testing::TestWithParam<UpdateCase> {};

} // namespace

TEST(ChunkStatus, InitialStringHasOneZeroPerOre) {
    EXPECT_EQ(ChunkOf(3).InitialStatus(), "000");
    EXPECT_EQ(ChunkOf(22).InitialStatus(), std::string(22, '0'));
    EXPECT_EQ(ChunkOf(0).InitialStatus(), "");
}

TEST_P(StatusUpdate, ReplacesTheOresCharacter) {
    const UpdateCase c = GetParam();
    std::string status = c.before;
    EXPECT_EQ(ChunkOf(c.ores).CollectOre(status, c.index, c.launched), c.result);
    // The string is compared for refused updates too, which must leave it untouched.
    EXPECT_EQ(status, c.after);
}

// A short string is padded first: "01" with four ores becomes "0100", and launching ore 3 gives
// "0102". A long one keeps its surplus: "00021" with three ores becomes "01021". Launching a
// collected ore reports WRITTEN but leaves its 1 in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusUpdate,
    ::testing::Values(
        UpdateCase{"Collect", 3, "000", 1, false, OreStatusUpdate::WRITTEN, "010"},
        UpdateCase{"Launch", 3, "010", 2, true, OreStatusUpdate::WRITTEN, "012"},
        UpdateCase{"CollectLaunched", 3, "012", 2, false, OreStatusUpdate::WRITTEN, "011"},
        UpdateCase{"CollectedIsFinal", 3, "010", 1, true, OreStatusUpdate::WRITTEN, "010"},
        UpdateCase{"FirstAndLast", 4, "0000", 3, false, OreStatusUpdate::WRITTEN, "0001"},
        UpdateCase{"Missing", 3, "", 0, false, OreStatusUpdate::MISSING_STATUS, ""},
        UpdateCase{"ShortIsPaddedThenWritten", 4, "01", 3, true,
                   OreStatusUpdate::WRITTEN_LENGTH_MISMATCH, "0102"},
        UpdateCase{"LongKeepsItsTail", 3, "00021", 1, false,
                   OreStatusUpdate::WRITTEN_LENGTH_MISMATCH, "01021"},
        UpdateCase{"IndexPastTheOres", 3, "000", 3, false, OreStatusUpdate::BAD_INDEX, "000"},
        UpdateCase{"NegativeIndex", 3, "000", -1, true, OreStatusUpdate::BAD_INDEX, "000"}),
    [](const ::testing::TestParamInfo<UpdateCase>& p) { return std::string(p.param.name); });

TEST(ChunkStatus, LogMessagesAreTheOnesSupportSearchesFor) {
    EXPECT_EQ(game::LogMessage(OreStatusUpdate::MISSING_STATUS), "loi k get duoc block");
    EXPECT_EQ(game::LogMessage(OreStatusUpdate::WRITTEN_LENGTH_MISMATCH),
              "so luong Ore trong playerpref != Ore trong SO");
    EXPECT_TRUE(game::LogMessage(OreStatusUpdate::WRITTEN).empty());
    // A length mismatch is logged and yet counts as written, unlike a missing status or a bad
    // index.
    EXPECT_TRUE(game::StatusWasWritten(OreStatusUpdate::WRITTEN_LENGTH_MISMATCH));
    EXPECT_FALSE(game::StatusWasWritten(OreStatusUpdate::MISSING_STATUS));
    EXPECT_FALSE(game::StatusWasWritten(OreStatusUpdate::BAD_INDEX));
}

// Neither an unknown character nor an index past the end raises an error; both read as UNLOCKED.
TEST(ChunkStatus, ReadingTreatsDamageAsStillInTheGround) {
    const std::string status = "012x";
    EXPECT_EQ(Chunk::StatusAt(status, 0), OreStatus::UNLOCKED);
    EXPECT_EQ(Chunk::StatusAt(status, 1), OreStatus::COLLECTED);
    EXPECT_EQ(Chunk::StatusAt(status, 2), OreStatus::LAUNCHED);
    EXPECT_EQ(Chunk::StatusAt(status, 3), OreStatus::UNLOCKED); // unknown character
    EXPECT_EQ(Chunk::StatusAt(status, 9), OreStatus::UNLOCKED); // past the end
    EXPECT_EQ(game::OreStatusChar(OreStatus::LAUNCHED), '2');
}
