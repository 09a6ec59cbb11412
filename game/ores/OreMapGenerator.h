#pragma once
// The design-time generation of the ore map, as plain functions over plain data: the same
// settings, preset and seed always give the same map, bit for bit, on every platform.
#include "engine/core/Math.h"
#include "game/ores/OreData.h"
#include "game/ores/OreGeneratorSettings.h"
#include "game/ores/OreMapDataSO.h"
#include "game/ores/OreSpawnPreset.h"
#include "game/ores/Pcg32.h"

namespace game {

class OreMapGenerator {
public:
    // Only this many entries of a band are ever walked; the last one walked is taken.
    static constexpr int MAX_WALKED_ENTRIES = 11;
    static constexpr float ROLL_MIN = 1.0f;
    static constexpr float ROLL_MAX = 100.0f;

    // Replaces map's chunks with a freshly generated set, drawn from one Pcg32 seeded with
    // settings.m_mapSeed, and records seed and sizes in the map. Draw order: chunks layer by
    // layer (rows innermost), each ore x, y, z, then its roll; then the ground ores of the top
    // layer, column by column, appended after each chunk's regular ores.
    static void GenerateChunks(const OreGeneratorSettings& settings, const OreSpawnPreset& preset,
                               OreMapDataSO& map);
    static void ClearChunks(OreMapDataSO& map);

    // The ore for a drawn position: its band by depth (-y), then one roll and the walk. No
    // band covers the depth: no type, and no roll is drawn.
    static OreData GenerateOreAtPos(const engine::Vec3& pos, const OreSpawnPreset& preset,
                                    Pcg32& rng);

    // The first band, in list order, whose depth is at least `depth`; null when none is.
    static const NeoOrePreset* FindBand(const OreSpawnPreset& preset, float depth);

    // Walks the band's entries: take the entry's type; stop at the eleventh entry; otherwise
    // subtract its ratio from the roll and stop once the roll is at or below 0. Returns the
    // type taken last (null for an empty band).
    static const ItemDataSO* PickOreType(const NeoOrePreset& band, float roll);
};

} // namespace game
