#pragma once
// The ore map asset: every chunk's generated ores (data/generated/ore_map.json, written by
// oremap_gen) and the meshes each ore type may show.
#include "engine/core/Math.h"
#include "game/ores/Chunk.h"
#include "game/ores/OreChunkMath.h"
#include "game/ores/OreType.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace game {

// Keyed by chunk position; iterates in generation order.
using ChunkDict = std::map<engine::IVec3, Chunk, ChunkPosOrder>;

class OreMapDataSO {
public:
    ChunkDict m_chunkDict;

    // The meshes of each ore type; a spawned ore shows one of its type's meshes, chosen
    // uniformly. Made in code by OreLooks when the game scene is built; not part of the
    // generated file.
    std::map<OreType, std::vector<std::shared_ptr<engine::Mesh>>> m_oreMeshDict;

    // What the map was generated from, kept so that the game can refuse a map made for a
    // different layout than the one it runs with.
    std::uint64_t m_seed = 0;
    engine::IVec3 m_chunkSize{0};
    engine::IVec3 m_mapSize{0};

    // Null when there is no chunk at `chunkPos` (outside the map or not a chunk position).
    [[nodiscard]] const Chunk* FindChunk(const engine::IVec3& chunkPos) const;
    [[nodiscard]] std::size_t OreCount() const;
};

} // namespace game
