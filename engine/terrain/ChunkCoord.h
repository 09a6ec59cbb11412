#pragma once
// Integer coordinates of a terrain chunk, counted from the world box's minimum corner:
// chunk (0, 0, 0) starts at TerrainSettings::m_worldMin.

#include <compare>
#include <cstddef>

namespace engine::terrain {

struct ChunkCoord {
    int x = 0;
    int y = 0;
    int z = 0;
    auto operator<=>(const ChunkCoord&) const = default;
};

struct ChunkCoordHash {
    std::size_t operator()(const ChunkCoord& c) const noexcept {
        return static_cast<std::size_t>(c.x) * 73856093u ^
               static_cast<std::size_t>(c.y) * 19349663u ^
               static_cast<std::size_t>(c.z) * 83492791u;
    }
};

} // namespace engine::terrain
