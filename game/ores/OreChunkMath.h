#pragma once
// Chunk arithmetic shared by the design-time generation and the game: which chunk holds a
// point, the store key of a chunk, the 27 chunks around one, and the one order in which
// chunks are generated and restored (layers from the top down, then columns along x, then
// rows along z).
//
// A chunk position names a chunk by its lowest x, its top y and its lowest z: the chunk at
// (x, y, z) spans x..x+sx, y-sy..y, z..z+sz.
#include "engine/core/Math.h"

#include <array>
#include <string>

namespace game {

// Orders chunk positions the way they are generated: y descending, then x, then z. Used as
// the ore map's key order, so walking the map visits chunks in generation order.
struct ChunkPosOrder {
    bool operator()(const engine::IVec3& a, const engine::IVec3& b) const {
        if (a.y != b.y) {
            return a.y > b.y;
        }
        if (a.x != b.x) {
            return a.x < b.x;
        }
        return a.z < b.z;
    }
};

class OreChunkMath {
public:
    // floor on x and z, ceil on y (chunk positions name the top face). Points with no
    // sensible chunk (NaN, far outside any map) give a position far outside every map.
    static engine::IVec3 GetChunkAtPos(const engine::Vec3& pos, const engine::IVec3& chunkSize);

    // "(7, -10, 14)": the key of the chunk's status string, plain integers whatever the locale.
    static std::string ChunkStatusKey(const engine::IVec3& chunkPos);

    // The chunk and its 26 neighbours, (c.x + a sx, c.y + b sy, c.z + d sz) with a, b and d
    // over -1, 0, 1, a outermost and d innermost. Some may lie outside the map.
    static std::array<engine::IVec3, 27> ChunkNeighbourhood(const engine::IVec3& chunkPos,
                                                            const engine::IVec3& chunkSize);

    // Whole-number counts of the map: layers (y), columns (x), rows (z).
    static int LayerCount(const engine::IVec3& mapSize, const engine::IVec3& chunkSize);
    static int ColumnCount(const engine::IVec3& mapSize, const engine::IVec3& chunkSize);
    static int RowCount(const engine::IVec3& mapSize, const engine::IVec3& chunkSize);

    // The chunk of layer i, column j, row k: (j sx, -i sy, k sz).
    static engine::IVec3 ChunkPosition(int layer, int column, int row,
                                       const engine::IVec3& chunkSize);

    // Calls visit(chunkPos) for every chunk of the map, layers outermost, rows innermost.
    template <class Visit>
    static void ForEachChunkPosition(const engine::IVec3& mapSize, const engine::IVec3& chunkSize,
                                     Visit&& visit) {
        const int layers = LayerCount(mapSize, chunkSize);
        const int columns = ColumnCount(mapSize, chunkSize);
        const int rows = RowCount(mapSize, chunkSize);
        for (int i = 0; i < layers; ++i) {
            for (int j = 0; j < columns; ++j) {
                for (int k = 0; k < rows; ++k) {
                    visit(ChunkPosition(i, j, k, chunkSize));
                }
            }
        }
    }
};

} // namespace game
