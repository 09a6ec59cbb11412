#pragma once
// The designer values of the ore generator (data/assets/ore_generator.json). The defaults
// are the layout the terrain is built for; the data file sets every field.
#include "engine/core/Math.h"

#include <cstdint>

namespace game {

struct OreGeneratorSettings {
    int m_numsOfOresPerChunk = 16;        // ores generated in every chunk
    engine::IVec3 m_chunkSize{7, 10, 7};  // metres
    engine::IVec3 m_mapSize{35, 200, 35}; // metres; x 0..mx, y -my..0, z 0..mz
    engine::Vec3 m_chunkPadding{0.5f};    // metres kept free of ores inside each chunk face
    int m_numOfGroundOres = 6;            // extra shallow ores in every top-layer chunk
    float m_groundHeight = -3.0f;         // metres; lowest height of the shallow ores (negative)
    std::uint64_t m_mapSeed = 0;          // seed of the design-time generation only
};

} // namespace game
