/*
 * Pins down the grid arithmetic that maps points to chunks, chunks to text keys and neighbours,
 * and the map to an ordered walk. A chunk is identified by its lowest x and z and its top y, with
 * depth running towards negative y. The neighbourhood tests feed the result of GetChunkAtPos into
 * ChunkNeighbourhood and compare it with the chunks ForEachChunkPosition visits. The index checks
 * fix the loop order as well as the contents, so reordering loops breaks them.
 */
#include "game/ores/OreChunkMath.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

using engine::IVec3;
using engine::Vec3;
using game::OreChunkMath;

namespace {

// 35 / 7 = 5 chunks along x and z and 200 / 10 = 20 layers, so 500 chunks, with layer corners from
// y = 0 down to y = -190.
const IVec3 SIZE{7, 10, 7};
const IVec3 MAP{35, 200, 35};

struct PosCase {
    Vec3 pos;
    IVec3 chunk;
};

void PrintTo(const PosCase& c, std::ostream* os) {
    *os << "(" << c.pos.x << ", " << c.pos.y << ", " << c.pos.z << ")";
}

class ChunkAtPos : public ::testing::TestWithParam<PosCase> {};

// Collects the corners that exist in the map. Tuples are used because they bring the ordering that
// std::set needs.
std::set<std::tuple<int, int, int>> MapChunks() {
    std::set<std::tuple<int, int, int>> s;
    OreChunkMath::ForEachChunkPosition(MAP, SIZE,
                                       [&](const IVec3& p) { s.emplace(p.x, p.y, p.z); });
    return s;
}

} // namespace

// x and z round down to a multiple of 7 and y rounds up to a multiple of 10. For (3.5, -0.2, 13.9)
// that gives 0, 0 and 7.
TEST_P(ChunkAtPos, FloorsXAndZAndCeilsY) {
    const PosCase c = GetParam();
    const IVec3 got = OreChunkMath::GetChunkAtPos(c.pos, SIZE);
    EXPECT_EQ(got, c.chunk) << c.pos.x << ", " << c.pos.y << ", " << c.pos.z << " -> " << got.x
                            << ", " << got.y << ", " << got.z;
}

// The points cluster at faces, where rounding matters: y = -9.99 still belongs to the layer at 0
// but -10 starts the next. Truncating instead of flooring would put x = -0.1 in chunk 0, inside
// the map, rather than at -7.
INSTANTIATE_TEST_SUITE_P(
    Points, ChunkAtPos,
    ::testing::Values(
        PosCase{{3.5f, -0.2f, 13.9f}, {0, 0, 7}},
        PosCase{{1.0f, -10.0f, 1.0f}, {0, -10, 0}}, // the top face of the chunk at -10
        PosCase{{1.0f, -9.99f, 1.0f}, {0, 0, 0}}, PosCase{{1.0f, -20.5f, 1.0f}, {0, -20, 0}},
        PosCase{{7.0f, 0.0f, 14.0f}, {7, 0, 14}}, // lower x and z faces belong to the chunk
        PosCase{{34.99f, -199.9f, 34.99f}, {28, -190, 28}},
        PosCase{{-0.1f, 0.3f, 35.0f}, {-7, 10, 35}})); // outside the map stays outside

// Converting NaN or 1e30 straight to int is undefined in C++, so these inputs need a defined
// result. It must be far enough out that no map chunk matches, while the usable y of -1 still
// gives layer 0.
TEST(ChunkAtPos, UnusablePointsLandFarOutsideTheMap) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vec3& p :
         {Vec3{nan, -1.0f, 1.0f}, Vec3{1e30f, -1.0f, 1.0f}, Vec3{-1e30f, -1.0f, 1.0f}}) {
        const IVec3 c = OreChunkMath::GetChunkAtPos(p, SIZE);
        EXPECT_GT(std::abs(c.x), 1000000) << p.x;
        EXPECT_EQ(c.y, 0);
    }
}

TEST(ChunkStatusKey, IsTheBracketedIntegersWhateverTheLocale) {
    EXPECT_EQ(OreChunkMath::ChunkStatusKey({7, -10, 14}), "(7, -10, 14)");
    EXPECT_EQ(OreChunkMath::ChunkStatusKey({0, 0, 0}), "(0, 0, 0)");
    // If the locale is not installed the call changes nothing, and the check then runs under the
    // current locale.
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // groups thousands with "." where available
    const std::string big = OreChunkMath::ChunkStatusKey({1400, -19000, 28});
    // Restored before the check, so later tests in the process do not inherit the grouping.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(big, "(1400, -19000, 28)");
}

TEST(ChunkNeighbourhood, RunsAOutermostAndDInnermost) {
    // The index is 9 * x step + 3 * y step + z step, with steps 0 to 2 standing for offsets of -1
    // to +1 chunk. Index 9 is steps 1, 0, 0: the same x, one layer down, one chunk back in z.
    const auto n = OreChunkMath::ChunkNeighbourhood({7, -10, 14}, SIZE);
    EXPECT_EQ(n[0], (IVec3{0, -20, 7}));
    EXPECT_EQ(n[1], (IVec3{0, -20, 14}));
    EXPECT_EQ(n[2], (IVec3{0, -20, 21}));
    EXPECT_EQ(n[3], (IVec3{0, -10, 7}));
    EXPECT_EQ(n[9], (IVec3{7, -20, 7}));
    EXPECT_EQ(n[13], (IVec3{7, -10, 14})); // the chunk itself in the middle
    EXPECT_EQ(n[26], (IVec3{14, 0, 21}));
    std::set<std::tuple<int, int, int>> distinct;
    for (const IVec3& p : n) {
        distinct.emplace(p.x, p.y, p.z);
    }
    // With 27 distinct entries, no neighbour is listed twice. Positions outside the map are kept,
    // so callers have to expect chunks that do not exist.
    EXPECT_EQ(distinct.size(), 27u);
}

TEST(ChunkNeighbourhood, BlastNearACornerReachesTheEightChunksMeetingThere) {
    const auto mapChunks = MapChunks();
    // Points just beside chunk corners: inside the map, at its walls, at the surface, at the
    // bottom.
    struct Corner {
        // The meeting chunks must all be among the 27 neighbours, and inMap is how many of those
        // 27 exist in the map.
        Vec3 point;
        std::vector<IVec3> meeting;
        std::size_t inMap;
    };
    // The second point falls in chunk (14, -10, 14), which has neighbours on every side, hence 27.
    // The third falls in (0, 0, 0), where nothing exists above or beyond two walls, leaving 2 x 2
    // x 2 = 8.
    const Corner corners[] = {
        {{6.99f, -10.01f, 6.99f},
         {{0, 0, 0},
          {7, 0, 0},
          {0, 0, 7},
          {7, 0, 7},
          {0, -10, 0},
          {7, -10, 0},
          {0, -10, 7},
          {7, -10, 7}},
         12}, // next to the x = 0 and z = 0 walls: 2 x 3 x 2 of the 27 exist
        {{14.01f, -19.99f, 14.01f},
         {{7, -10, 7},
          {14, -10, 7},
          {7, -10, 14},
          {14, -10, 14},
          {7, -20, 7},
          {14, -20, 7},
          {7, -20, 14},
          {14, -20, 14}},
         27},
        {{0.01f, -0.01f, 0.01f},
         {{0, 0, 0},
          {7, 0, 0},
          {0, 0, 7},
          {7, 0, 7},
          {0, -10, 0},
          {7, -10, 0},
          {0, -10, 7},
          {7, -10, 7}},
         8},
        {{34.99f, -199.99f, 0.01f},
         {{28, -190, 0}},
         8}, // the map's bottom corner: one chunk meets there
    };
    for (const Corner& c : corners) {
        const auto n =
            OreChunkMath::ChunkNeighbourhood(OreChunkMath::GetChunkAtPos(c.point, SIZE), SIZE);
        for (const IVec3& m : c.meeting) {
            EXPECT_NE(std::find(n.begin(), n.end(), m), n.end())
                << m.x << ", " << m.y << ", " << m.z;
        }
        const auto inMap = std::count_if(n.begin(), n.end(), [&](const IVec3& p) {
            return mapChunks.count({p.x, p.y, p.z}) > 0;
        });
        EXPECT_EQ(static_cast<std::size_t>(inMap), c.inMap) << c.point.x << ", " << c.point.y;
    }
}

TEST(ChunkOrder, LayersOutermostRowsInnermost) {
    std::vector<IVec3> order;
    OreChunkMath::ForEachChunkPosition(MAP, SIZE, [&](const IVec3& p) { order.push_back(p); });
    // Asserted, because the lines below index up to 499.
    ASSERT_EQ(order.size(), 500u);
    EXPECT_EQ(order[0], (IVec3{0, 0, 0}));
    EXPECT_EQ(order[1], (IVec3{0, 0, 7}));
    EXPECT_EQ(order[4], (IVec3{0, 0, 28}));
    EXPECT_EQ(order[5], (IVec3{7, 0, 0}));
    EXPECT_EQ(order[25], (IVec3{0, -10, 0}));
    // The index is 25 * layer + 5 * x step + z step: 25 * 19 + 5 * 4 + 4 = 499.
    EXPECT_EQ(order[499], (IVec3{28, -190, 28}));
    // The ore map's key order is this same order, so walking the map walks the generation.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), game::ChunkPosOrder{}));
    EXPECT_EQ(OreChunkMath::LayerCount(MAP, SIZE), 20);
    EXPECT_EQ(OreChunkMath::ColumnCount(MAP, SIZE), 5);
    // 36 / 7 leaves a remainder of 1, which is dropped rather than counted as a sixth row.
    EXPECT_EQ(OreChunkMath::RowCount({35, 200, 36}, SIZE), 5); // whole chunks only
}
