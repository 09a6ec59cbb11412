/*
 * Converts between world points, chunk positions and layer, column and row numbers, using integer
 * positions so that they can serve as exact keys. Results depend only on the arguments; there is
 * no shared state.
 */
#include "game/ores/OreChunkMath.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>

namespace game {

namespace {

// A quotient far beyond any map; NaN goes there too so that such a point unlocks nothing.
constexpr float FAR_CHUNKS = 1.0e6f;

int ChunkCoordinate(float rounded, int size) {
    // Written as a negated range test because every comparison with NaN is false, which sends NaN
    // into this branch and on to the positive limit.
    if (!(rounded >= -FAR_CHUNKS && rounded <= FAR_CHUNKS)) {
        rounded = rounded < 0.0f ? -FAR_CHUNKS : FAR_CHUNKS;
    }
    // Multiplied in 64 bits, since 1,000,000 chunks of 10,000 metres would overflow an int; the
    // result is then clamped to the int range.
    const std::int64_t v = static_cast<std::int64_t>(rounded) * size;
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

// A size of 0 or less gives a count of 0, so a walk over the map visits nothing instead of
// dividing by zero.
int Divide(int a, int b) {
    return b > 0 ? a / b : 0;
}

} // namespace

// With chunks of (7, 10, 7), the point (8, -3, 15) gives floor 1, ceil 0 and floor 2, hence the
// chunk at (7, 0, 14).
engine::IVec3 OreChunkMath::GetChunkAtPos(const engine::Vec3& pos, const engine::IVec3& chunkSize) {
    // Single-precision division, as the map was laid out with.
    return {ChunkCoordinate(std::floor(pos.x / static_cast<float>(chunkSize.x)), chunkSize.x),
            ChunkCoordinate(std::ceil(pos.y / static_cast<float>(chunkSize.y)), chunkSize.y),
            ChunkCoordinate(std::floor(pos.z / static_cast<float>(chunkSize.z)), chunkSize.z)};
}

std::string OreChunkMath::ChunkStatusKey(const engine::IVec3& chunkPos) {
    // fmt never applies the locale to integers unless asked, so no digit grouping creeps in.
    return fmt::format("({}, {}, {})", chunkPos.x, chunkPos.y, chunkPos.z);
}

std::array<engine::IVec3, 27> OreChunkMath::ChunkNeighbourhood(const engine::IVec3& chunkPos,
                                                               const engine::IVec3& chunkSize) {
    std::array<engine::IVec3, 27> out{};
    std::size_t n = 0;
    for (int a = -1; a <= 1; ++a) {
        for (int b = -1; b <= 1; ++b) {
            for (int d = -1; d <= 1; ++d) {
                // The chunk itself lands at index 13, the middle of the 27.
                out[n++] = {chunkPos.x + a * chunkSize.x, chunkPos.y + b * chunkSize.y,
                            chunkPos.z + d * chunkSize.z};
            }
        }
    }
    return out;
}

int OreChunkMath::LayerCount(const engine::IVec3& mapSize, const engine::IVec3& chunkSize) {
    return Divide(mapSize.y, chunkSize.y);
}

int OreChunkMath::ColumnCount(const engine::IVec3& mapSize, const engine::IVec3& chunkSize) {
    return Divide(mapSize.x, chunkSize.x);
}

int OreChunkMath::RowCount(const engine::IVec3& mapSize, const engine::IVec3& chunkSize) {
    return Divide(mapSize.z, chunkSize.z);
}

engine::IVec3 OreChunkMath::ChunkPosition(int layer, int column, int row,
                                          const engine::IVec3& chunkSize) {
    // Layers count downwards from y = 0, hence the minus: layer 2 of 10-metre chunks has its top
    // at -20.
    return {column * chunkSize.x, -layer * chunkSize.y, row * chunkSize.z};
}

} // namespace game
