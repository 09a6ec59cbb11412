/*
 * Fills a map with randomly placed ores in two passes over one random stream: first the regular
 * ores of every chunk, then the extra ground ores of the top layer. Each drawn position goes
 * through GenerateOreAtPos, which finds the depth band and lets PickOreType turn a roll into a
 * type. Since all draws share the stream, adding, dropping or reordering one changes everything
 * generated after it.
 */
#include "game/ores/OreMapGenerator.h"

#include "game/ores/OreChunkMath.h"

namespace game {

namespace {

// x, y and z of one ore inside the box [lo, hi], drawn in that order.
engine::Vec3 DrawPosition(Pcg32& rng, const engine::Vec3& lo, const engine::Vec3& hi) {
    // Separate statements fix the order of the draws; swapping them would give another map for the
    // same seed.
    const float x = rng.Range(lo.x, hi.x);
    const float y = rng.Range(lo.y, hi.y);
    const float z = rng.Range(lo.z, hi.z);
    return {x, y, z};
}

} // namespace

void OreMapGenerator::GenerateChunks(const OreGeneratorSettings& settings,
                                     const OreSpawnPreset& preset, OreMapDataSO& map) {
    // Chunks left from an earlier run with other sizes would otherwise survive beside the new
    // ones.
    ClearChunks(map);
    map.m_seed = settings.m_mapSeed;
    map.m_chunkSize = settings.m_chunkSize;
    map.m_mapSize = settings.m_mapSize;

    Pcg32 rng(settings.m_mapSeed);
    const engine::IVec3 size = settings.m_chunkSize;
    const engine::Vec3 pad = settings.m_chunkPadding;
    const bool hasTopLayer = OreChunkMath::LayerCount(settings.m_mapSize, size) > 0;
    const int perChunk = settings.m_numsOfOresPerChunk;

    // A chunk's y is its top: with a height of 10 and a y padding of 0.5, the chunk at y 0 draws
    // its ores between -9.5 and -0.5.
    OreChunkMath::ForEachChunkPosition(settings.m_mapSize, size, [&](const engine::IVec3& pos) {
        // Bounds as the integer corner plus or minus the float margin.
        const engine::Vec3 lo{static_cast<float>(pos.x) + pad.x,
                              static_cast<float>(pos.y - size.y) + pad.y,
                              static_cast<float>(pos.z) + pad.z};
        const engine::Vec3 hi{static_cast<float>(pos.x + size.x) - pad.x,
                              static_cast<float>(pos.y) - pad.y,
                              static_cast<float>(pos.z + size.z) - pad.z};
        Chunk chunk;
        const int ground = pos.y == 0 ? settings.m_numOfGroundOres : 0;
        // A negative count is taken as 0, since casting it to size_t would ask for an enormous
        // reservation.
        chunk.m_ores.reserve(static_cast<std::size_t>(perChunk > 0 ? perChunk : 0) +
                             static_cast<std::size_t>(ground > 0 ? ground : 0));
        for (int n = 0; n < perChunk; ++n) {
            const engine::Vec3 p = DrawPosition(rng, lo, hi);
            chunk.m_ores.push_back(GenerateOreAtPos(p, preset, rng));
        }
        map.m_chunkDict.insert_or_assign(pos, std::move(chunk));
    });

    // The ground pass looks up chunks of layer 0, which exist only if the map has at least one
    // layer.
    if (!hasTopLayer) {
        return;
    }
    const int columns = OreChunkMath::ColumnCount(settings.m_mapSize, size);
    const int rows = OreChunkMath::RowCount(settings.m_mapSize, size);
    for (int j = 0; j < columns; ++j) {
        for (int k = 0; k < rows; ++k) {
            const engine::IVec3 pos = OreChunkMath::ChunkPosition(0, j, k, size);
            const engine::Vec3 lo{static_cast<float>(pos.x) + pad.x,
                                  settings.m_groundHeight + pad.y,
                                  static_cast<float>(pos.z) + pad.z};
            const engine::Vec3 hi{static_cast<float>(pos.x + size.x) - pad.x, -pad.y,
                                  static_cast<float>(pos.z + size.z) - pad.z};
            Chunk& chunk = map.m_chunkDict.at(pos);
            for (int n = 0; n < settings.m_numOfGroundOres; ++n) {
                const engine::Vec3 p = DrawPosition(rng, lo, hi);
                chunk.m_ores.push_back(GenerateOreAtPos(p, preset, rng));
            }
        }
    }
}

void OreMapGenerator::ClearChunks(OreMapDataSO& map) {
    map.m_chunkDict.clear();
}

OreData OreMapGenerator::GenerateOreAtPos(const engine::Vec3& pos, const OreSpawnPreset& preset,
                                          Pcg32& rng) {
    // Height is negated into depth, so y -9.5 is looked up as 9.5.
    const NeoOrePreset* band = FindBand(preset, -pos.y);
    if (band == nullptr) {
        return OreData{nullptr, pos};
    }
    const float roll = rng.Range(ROLL_MIN, ROLL_MAX);
    return OreData{PickOreType(*band, roll), pos};
}

const NeoOrePreset* OreMapGenerator::FindBand(const OreSpawnPreset& preset, float depth) {
    for (const NeoOrePreset& band : preset.neoPresets) {
        // A band includes its own depth: with bands at 10 and 20, depth 10 takes the first and
        // 10.5 the second.
        if (static_cast<float>(band.depth) >= depth) {
            return &band;
        }
    }
    return nullptr;
}

// With ratios 60, 30, 10 and a roll of 75, the first entry leaves 15 and the second -15, so the
// second type wins. If the ratios add up to less than the roll, the last entry is taken.
const ItemDataSO* OreMapGenerator::PickOreType(const NeoOrePreset& band, float roll) {
    const ItemDataSO* type = nullptr;
    int walked = 0;
    for (const NeoOreRatio& entry : band.oreRatio) {
        type = entry.type;
        if (++walked == MAX_WALKED_ENTRIES) {
            break;
        }
        roll -= static_cast<float>(entry.ratio);
        if (roll <= 0.0f) {
            break;
        }
    }
    return type;
}

} // namespace game
