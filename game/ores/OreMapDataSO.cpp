/*
 * Finds chunks by exact position and counts ores afresh on each call; a returned chunk pointer is
 * valid only while its map entry exists.
 */
#include "game/ores/OreMapDataSO.h"

namespace game {

const Chunk* OreMapDataSO::FindChunk(const engine::IVec3& chunkPos) const {
    const auto it = m_chunkDict.find(chunkPos);
    return it == m_chunkDict.end() ? nullptr : &it->second;
}

std::size_t OreMapDataSO::OreCount() const {
    std::size_t n = 0;
    for (const auto& [pos, chunk] : m_chunkDict) {
        n += chunk.m_ores.size();
    }
    return n;
}

} // namespace game
